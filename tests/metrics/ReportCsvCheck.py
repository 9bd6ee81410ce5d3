#!/usr/bin/env python3
"""quillet-cli report csv read back with Python's csv module: the totals of a period are the
dashboard's figures for it (quillet-cli metrics on the same rows and last day).

usage: ReportCsvCheck.py QUILLET-CLI ROWS.json"""
import csv
import io
import json
import subprocess
import sys
from datetime import date, timedelta
from decimal import Decimal

CLI, ROWS = sys.argv[1], sys.argv[2]
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print("FAIL:", what)


def run(*args, expect=0):
    p = subprocess.run([CLI, *args], capture_output=True, timeout=60)
    if p.returncode != expect:
        sys.exit(f"{args}: exit {p.returncode}, stderr {p.stderr.decode(errors='replace')}")
    return p


def table(*args):
    raw = run("report", "csv", ROWS, *args).stdout
    check(raw.endswith(b"\r\n") and b"\n" not in raw.replace(b"\r\n", b""), f"{args}: CRLF line ends")
    rows = list(csv.DictReader(io.StringIO(raw.decode("utf-8"), newline="")))
    header_width = len(raw.split(b"\r\n", 1)[0].split(b","))
    check(all(None not in r and len(r) == header_width for r in rows), f"{args}: every row as wide as the header")
    return rows


def micros(dollars):
    return Decimal(dollars) * 1000000


with open(ROWS, encoding="utf-8") as f:
    report = json.load(f)
last = max(date(int(str(r["DATE"])[:4]), int(str(r["DATE"])[4:6]), int(str(r["DATE"])[6:8]))
           for r in report if isinstance(r, dict) and str(r.get("DATE", "")).isdigit())
ymd = last.strftime("%Y%m%d")
metrics = json.loads(run("metrics", ROWS, ymd).stdout)
top, low, agg = metrics["top"], metrics["low"], metrics["adMetrics"]

# The last 7 days, dates given in ISO form: the dashboard's "last 7 days" tiles and the sums of
# the 7-day series before them.
week = table("--from", (last - timedelta(days=6)).isoformat(), "--to", last.isoformat())
total = week[-1]
check(total["ad_unit"] == "Total", "the totals row comes last")
check(micros(total["earnings_usd"]) == Decimal(top["last7DaysEarnings"]), "7-day earnings")
check(int(total["impressions"]) == top["last7DaysImpressions"], "7-day impressions")
check(int(total["clicks"]) == top["last7DaysClicks"], "7-day clicks")
check(float(total["show_rate"]) == top["last7DaysShowRate"], "7-day show rate")
check(micros(total["earnings_usd_previous"]) == Decimal(sum(low["previousEarnings"])), "previous 7-day earnings")
check(total["earnings_usd_change_pct"] == metrics["chart"]["last7DaysEarnings"][1].rstrip("%"), "7-day change")
check(sum(micros(r["earnings_usd"]) for r in week[:-1]) == micros(total["earnings_usd"]), "units add up")
units = {r["ad_unit"] for r in week[:-1]}
check('home, "top" banner' in units, "a unit with a comma and quotes reads back whole")
check("'=cmd|' /C calc'!A0" in units, "a formula-like unit is written as text")
check("" in units, "rows without an ad unit have their own row")

# Without a range: the 28 days ending at the report's latest day, the dashboard's 28-day series.
month = table()[-1]
check(micros(month["earnings_usd"]) == Decimal(sum(agg["earnings"])), "28-day earnings")
check(int(month["impressions"]) == sum(agg["impressions"]), "28-day impressions")
check(micros(month["earnings_usd_previous"]) == Decimal(sum(agg["previousEarnings"])), "previous 28-day earnings")

# By day, dates given as YYYYMMDD: one row per day, each the day's series value.
days = table("--by", "day", "--from", (last - timedelta(days=6)).strftime("%Y%m%d"), "--to", ymd)
check([r["date"] for r in days[:-1]] == [(last - timedelta(days=6 - k)).isoformat() for k in range(7)], "one row a day")
check([micros(r["earnings_usd"]) for r in days[:-1]] == [Decimal(e) for e in low["earnings"]], "daily earnings")
check(days[-1]["earnings_usd"] == total["earnings_usd"], "by day and by unit agree")

# Raw rows of the last 7 days: every dated row in the range once.
raw = list(csv.DictReader(io.StringIO(run("report", "csv", ROWS, "--raw", "--from", ymd, "--to", ymd).stdout.decode(),
                                      newline="")))
in_day = [r for r in report if isinstance(r, dict) and str(r.get("DATE")) == ymd]
check(len(raw) == len(in_day), "raw rows of one day")
check(sum(micros(r["earnings_usd"]) for r in raw) == Decimal(top["todayEarnings"]), "raw rows add up to the day")

# Errors as the other commands give them.
for args, message in [(("report", "csv", ROWS, "--from", ymd), b"usage"),
                      (("report", "csv", ROWS, "--from", "2026-02-30", "--to", ymd), b"YYYY-MM-DD"),
                      (("report", "csv", ROWS, "--by", "week"), b"ad-unit or day")]:
    p = run(*args, expect=2)
    check(p.stdout == b"" and message in p.stderr, f"{args}: fails with {message!r}")

print("report csv:", "failed:" if failures else "all checks passed", ", ".join(failures))
sys.exit(1 if failures else 0)
