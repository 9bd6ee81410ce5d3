#pragma once
// Small report rows for the metrics tests.
#include <QString>
#include <nlohmann/json.hpp>
#include <string>

#include "common/Json.h"
#include "metrics/CalendarDay.h"

namespace ReportFixture {

// The day the tables of the metrics tests are computed for.
inline const QString reference = QStringLiteral("20240301");

// A row on `date` with the given columns (other columns absent).
inline Json row(const std::string &date, Json columns = Json::object())
{
    Json r = Json::object();
    r["DATE"] = date;
    for (auto it = columns.begin(); it != columns.end(); ++it)
        r[it.key()] = it.value();
    return r;
}

// The "yyyyMMdd" text n days before `date`.
inline std::string daysBefore(const std::string &date, int n)
{
    return CalendarDay::toText(*CalendarDay::fromText(date) - n);
}

inline Json parse(const QString &text)
{
    return Json::parse(text.toStdString());
}

} // namespace ReportFixture
