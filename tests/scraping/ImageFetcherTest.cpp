/*
 * Tests ImageFetcher against a local FakeBackend server. fetchScreenshots collects itemprop=image
 * sources and makes them absolute, and fetchImageSrc returns the src of the first element with
 * three given classes, as written. Each test function gets a fresh server and PageFetcher from
 * init and registers canned replies per path. It then runs the coroutine to completion with
 * QCoro::waitFor and checks both the result and the console lines captured by Console::Capture.
 * Further cases cover non-200 statuses, non-web page addresses, redirects, charset decoding, size
 * and time limits, destroying the fetcher mid-load, URL resolution, and pages refused before
 * parsing while the event loop keeps turning.
 */
#include "scraping/ImageFetcher.h"

#include "FakeBackend.h"
#include "TestRegistry.h"
#include "common/Console.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <memory>

using Source = std::optional<QString>;
// Registering std::optional<QString> lets QTest data columns carry an icon result or its absence.
Q_DECLARE_METATYPE(Source)

class ImageFetcherTest : public QObject
{
    Q_OBJECT

private:
    // Recreated for every test function in init and destroyed in cleanup.
    std::unique_ptr<FakeBackend> m_server;
    std::unique_ptr<PageFetcher> m_fetcher;

    // A throwaway ImageFetcher is built for each call, so nothing carries from one fetch to the
    // next; waitFor turns the event loop until the task ends.
    Source iconOf(const QString &pageUrl)
    {
        return QCoro::waitFor(ImageFetcher(pageUrl, m_fetcher.get()).fetchImageSrc());
    }
    QStringList screenshotsOf(const QString &pageUrl)
    {
        return QCoro::waitFor(ImageFetcher(pageUrl, m_fetcher.get()).fetchScreenshots());
    }
    QString url(const QString &pathAndQuery) const { return m_server->baseUrl() + pathAndQuery; }
    QString storePage() const { return url(QStringLiteral("/store/apps/details?id=app.one&hl=en")); }
    // A canned reply that is 200 with HTML and a UTF-8 charset unless the caller overrides them.
    static FakeBackend::Reply page(QByteArray body, int status = 200,
                                   QByteArray contentType = "text/html; charset=utf-8")
    {
        return {.status = status, .body = std::move(body), .contentType = std::move(contentType)};
    }
    // Produces count img elements with itemprop=image and absolute sources 1.png up to count.png.
    static QByteArray images(int count)
    {
        QByteArray html;
        for (int i = 1; i <= count; ++i)
            html += "<img itemprop=\"image\" src=\"https://img.localhost/" + QByteArray::number(i) + ".png\">";
        return html;
    }

private Q_SLOTS:
    void init()
    {
        m_server = std::make_unique<FakeBackend>();
        m_fetcher = std::make_unique<PageFetcher>();
    }
    void cleanup()
    {
        // Releases the fetcher before the server, the reverse of the order init created them in.
        m_fetcher.reset();
        m_server.reset();
    }

    void fetchScreenshots_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("expected");

        // The element without src is skipped before the first three sources are discarded;
        // otherwise 3.png would remain. So 1, 2 and 3 all go and nothing is left.
        QTest::newRow("four, one without src: the first three go")
            << QByteArray("<img itemprop=image>") + images(3) << QStringList();
        // Only sources after the first three are returned: six in, three out.
        QTest::newRow("six: the last three stay")
            << images(6)
            << QStringList{"https://img.localhost/4.png", "https://img.localhost/5.png",
                           "https://img.localhost/6.png"};
        // Page: /store/apps/details?id=...
        QTest::newRow("sources made absolute against the page")
            << images(2) + "<img itemprop='image' src=''><img itemprop=image src='/lead.png'>"
                   "<div itemprop=image src='/not-an-image.png'></div>"
                   "<img itemprop=image src='//img.localhost/a.png'>"
                   "<img itemprop=image src='/shots/b.png?size=2'>"
                   "<img itemprop=image src='c%20d.png'><img itemprop=image src='../e.png'>"
                   "<img itemprop=image src='HTTPS://Img.localhost/F.png'>"
                   "<img itemprop=image class='extra' src='https://img.localhost/g.png#x'>"
                   "<img src='/no-itemprop.png'>"
            << QStringList{"http://img.localhost/a.png", "http://127.0.0.1:PORT/shots/b.png?size=2",
                           "http://127.0.0.1:PORT/store/apps/c%20d.png",
                           "http://127.0.0.1:PORT/store/e.png", "HTTPS://Img.localhost/F.png",
                           "https://img.localhost/g.png#x"};
        // In the row above, 1.png, 2.png and /lead.png are the first three non-empty img sources
        // and are dropped, the div is ignored, and the rest resolve against the page address. In
        // this row, scripts, data, files, a scheme hidden behind a space and a character
        // reference, and an http address without a host are all removed, leaving only kept.png.
        QTest::newRow("sources that are not web addresses are dropped")
            << images(3) + "<img itemprop=image src='javascript:alert(1)'>"
                   "<img itemprop=image src=' JAVA&#9;SCRIPT:alert(1)'>"
                   "<img itemprop=image src='data:image/png;base64,AAAA'>"
                   "<img itemprop=image src='file:///etc/passwd'>"
                   "<img itemprop=image src='http:no-host.png'>"
                   "<img itemprop=image src='https://img.localhost/kept.png'>"
            << QStringList{"https://img.localhost/kept.png"};
        QTest::newRow("no images") << QByteArray("<p>nothing here</p>") << QStringList();
    }
    void fetchScreenshots()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, expected);
        m_server->on(QStringLiteral("/store/apps/details"), page(body));
        // The server's port is known only at run time, so the PORT placeholder in the expected
        // addresses is filled in here.
        expected.replaceInStrings(QStringLiteral("PORT"), QString::number(m_server->port()));

        Console::Capture console;
        QCOMPARE(screenshotsOf(storePage()), expected);
        // The log line counts the addresses returned, after dropping and filtering, not the
        // elements found.
        QVERIFY(console.contains(QStringLiteral("Fetched %1 images.").arg(expected.size())));
    }

    void fetchImageSrc_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<Source>("expected");
        QTest::addColumn<QString>("line");

        const QString success = QStringLiteral("Image fetched successfully.");
        // The first element carrying all three classes wins, whatever their order and at any
        // depth; the element with only two of them and the later match are passed over. Its src
        // comes back unresolved.
        QTest::newRow("relative src delivered as written")
            << QByteArray("<img class='T75of cN0oRe' src='/x.png'><div><img class='cN0oRe fFmL2e T75of' src='/icon.png?w=64'></div>"
                          "<img class='T75of cN0oRe fFmL2e' src='/second.png'>")
            << Source(QStringLiteral("/icon.png?w=64")) << success;
        QTest::newRow("absolute src")
            << QByteArray("<img class='T75of cN0oRe fFmL2e' src='https://img.localhost/i.png'>")
            << Source(QStringLiteral("https://img.localhost/i.png")) << success;
        QTest::newRow("no src") << QByteArray("<img class='T75of cN0oRe fFmL2e'>") << Source()
                                << success;
        // A src of only whitespace counts as absent, yet success is still logged.
        QTest::newRow("empty src") << QByteArray("<img class='T75of cN0oRe fFmL2e' src=' '>")
                                   << Source() << success;
        QTest::newRow("no icon") << QByteArray("<img class='T75of' src='/x.png'>") << Source()
                                 << "Image element not found.";
        // Non-web schemes are refused, even when split by a tab and a newline, and get their own
        // log line.
        for (const char *unsafe : {"javascript:alert(1)", "data:image/png;base64,AAAA",
                                   "file:///etc/passwd", "\tjava\nscript:alert(1)"}) {
            QTest::addRow("src %s", unsafe)
                << QByteArray("<img class='T75of cN0oRe fFmL2e' src='") + unsafe + "'>"
                << Source() << "Image source ignored: not an http or https address.";
        }
    }
    void fetchImageSrc()
    {
        QFETCH(QByteArray, body);
        QFETCH(Source, expected);
        QFETCH(QString, line);
        m_server->on(QStringLiteral("/store/apps/details"), page(body));

        Console::Capture console;
        QCOMPARE(iconOf(storePage()), expected);
        QCOMPARE(console.lines(), QStringList{line});
    }

    void statusOtherThan200_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("not found") << 404;
        QTest::newRow("server error") << 500;
        // Only 200 counts as success, so 201 fails too.
        QTest::newRow("created is not 200") << 201;
    }
    void statusOtherThan200()
    {
        QFETCH(int, status);
        m_server->on(QStringLiteral("/store/apps/details"),
                     page("<img class='T75of cN0oRe fFmL2e' src='/i.png'>" + images(4), status));

        Console::Capture console;
        QCOMPARE(iconOf(storePage()), Source());
        QCOMPARE(screenshotsOf(storePage()), QStringList());
        // The two fetches word their failure lines differently.
        QCOMPARE(console.lines(),
                 (QStringList{QStringLiteral("Failed to load webpage. Status code: %1").arg(status),
                              QStringLiteral("Failed to fetch page. Status code: %1").arg(status)}));
    }

    void notWebPages_data()
    {
        QTest::addColumn<QString>("pageUrl");
        const QByteArray page = "<img class='T75of cN0oRe fFmL2e' src='/i.png'>" + images(4);
        // A data: address carrying a whole page must still not be read.
        QTest::newRow("data") << "data:text/html," + QString::fromLatin1(page.toPercentEncoding());
        QTest::newRow("file") << "file:///etc/hostname";
        QTest::newRow("ftp") << "ftp://127.0.0.1/";
        QTest::newRow("javascript") << "javascript:alert(1)";
        QTest::newRow("no host") << "http:///store";
        QTest::newRow("empty") << "";
        QTest::newRow("not an address") << "store page";
    }
    void notWebPages()
    {
        QFETCH(QString, pageUrl);
        Console::Capture console;
        QCOMPARE(iconOf(pageUrl), Source());
        QCOMPARE(screenshotsOf(pageUrl), QStringList());
        QCOMPARE(console.lines().size(), 2);
        QVERIFY(console.lines().at(0).startsWith(QLatin1String("Error fetching image src: ")));
        QVERIFY(console.lines().at(1).startsWith(QLatin1String("Error fetching screenshots: ")));
        // None of these addresses may lead to a request on the local server.
        QVERIFY(m_server->requests().isEmpty());
    }

    void redirects()
    {
        const auto redirect = [](const QString &location) {
            // A 302 reply whose only content is a Location header.
            return FakeBackend::Reply{.status = 302, .headers = {{"Location", location.toUtf8()}}};
        };
        m_server->on(QStringLiteral("/real"), page(images(4)));
        m_server->on(QStringLiteral("/moved"), redirect(url(QStringLiteral("/real"))));
        m_server->on(QStringLiteral("/to-file"), redirect(QStringLiteral("file:///etc/hostname")));

        Console::Capture console;
        // The redirect is followed to /real, where four images leave just the fourth.
        QCOMPARE(screenshotsOf(url(QStringLiteral("/moved"))), QStringList{"https://img.localhost/4.png"});
        // A redirect to a file: address is refused and logged as an error.
        QCOMPARE(screenshotsOf(url(QStringLiteral("/to-file"))), QStringList());
        QVERIFY(console.lines().last().startsWith(QLatin1String("Error fetching screenshots: ")));
    }

    void bodyDecodedByItsCharset()
    {
        // The header's ISO-8859-1 charset turns byte 0xF4 into ô.
        m_server->on(QStringLiteral("/latin1"),
                     page("<img class='T75of cN0oRe fFmL2e' src='/ic\xf4ne.png'>", 200,
                          "text/html; charset=ISO-8859-1"));
        // The header has no charset here, so the meta tag's windows-1252 applies and 0x80 reads as
        // €.
        m_server->on(QStringLiteral("/meta"),
                     page("<meta charset='windows-1252'><img class='T75of cN0oRe fFmL2e' src='/\x80.png'>",
                          200, "text/html"));
        Console::Capture console;
        QCOMPARE(iconOf(url(QStringLiteral("/latin1"))), Source(u"/icône.png"_qs));
        QCOMPARE(iconOf(url(QStringLiteral("/meta"))), Source(u"/€.png"_qs));
    }

    void limits()
    {
        // These limits on the shared PageFetcher apply to every fetch below.
        m_fetcher->setMaxBytes(4096);
        m_fetcher->setTimeoutMs(300);
        // Well over 4096 bytes, with the images split around the padding.
        const QByteArray big = images(3) + QByteArray(8192, ' ') + images(4);
        m_server->on(QStringLiteral("/big"), page(big));
        FakeBackend::Reply chunked = page(big);
        chunked.chunked = true; // no Content-Length to refuse it up front
        m_server->on(QStringLiteral("/big-chunked"), chunked);
        FakeBackend::Reply slow = page(images(4));
        // Far beyond the 300 ms timeout.
        slow.delayMs = 60'000;
        m_server->on(QStringLiteral("/slow"), slow);

        Console::Capture console;
        QCOMPARE(screenshotsOf(url(QStringLiteral("/big"))), QStringList());
        QCOMPARE(screenshotsOf(url(QStringLiteral("/big-chunked"))), QStringList());
        QCOMPARE(iconOf(url(QStringLiteral("/slow"))), Source());
        const QString tooLarge = QStringLiteral("Error fetching screenshots: page larger than 4096 bytes");
        // Both oversized pages fail with the same line, whether the size was known up front or
        // found while reading. The timeout reports 0.3 s.
        QCOMPARE(console.lines(),
                 (QStringList{tooLarge, tooLarge,
                              QStringLiteral("Error fetching image src: no complete answer within 0.3 s")}));
    }

    // The review page may close while a load runs; the load must not touch the dead fetcher.
    void fetcherDestroyedWhileLoading()
    {
        m_server->on(QStringLiteral("/store/apps/details"), page(images(5)));
        auto fetcher = std::make_unique<ImageFetcher>(storePage(), m_fetcher.get());
        // The task is started and its ImageFetcher destroyed before the event loop runs. The task
        // must still finish: five images less the first three leave two.
        QCoro::Task<QStringList> task = fetcher->fetchScreenshots();
        fetcher.reset();
        Console::Capture console;
        QCOMPARE(QCoro::waitFor(std::move(task)).size(), 2);
    }

    void makeAbsoluteUrl_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expected");
        const QString page = QStringLiteral("https://store.localhost:8443/apps/details?id=x");
        // Standard relative-reference resolution against the page address: a network path keeps
        // only the scheme, an absolute path keeps the host and port, and a relative path replaces
        // the last segment.
        QTest::newRow("network path") << page << "//cdn.localhost/a.png" << "https://cdn.localhost/a.png";
        QTest::newRow("absolute path") << page << "/a/b.png" << "https://store.localhost:8443/a/b.png";
        QTest::newRow("relative path") << page << "a.png" << "https://store.localhost:8443/apps/a.png";
        // ./x/../../a.png climbs from /apps/ up to the root.
        QTest::newRow("dot segments") << page << "./x/../../a.png" << "https://store.localhost:8443/a.png";
        QTest::newRow("query only") << page << "?id=y" << "https://store.localhost:8443/apps/details?id=y";
        QTest::newRow("fragment only") << page << "#top" << "https://store.localhost:8443/apps/details?id=x#top";
        QTest::newRow("page without path") << "https://store.localhost" << "a.png"
                                           << "https://store.localhost/a.png";
        // Absolute sources come back untouched, with their case and encoded slash as written.
        QTest::newRow("absolute, unchanged") << page << "HTTP://Cdn.localhost/a%2Fb.png?q"
                                             << "HTTP://Cdn.localhost/a%2Fb.png?q";
        QTest::newRow("absolute with fragment") << page << "http://cdn.localhost/a.png#f"
                                                << "http://cdn.localhost/a.png#f";
        // A space in a relative source is percent-encoded.
        QTest::newRow("space encoded") << page << "my shot.png"
                                       << "https://store.localhost:8443/apps/my%20shot.png";
    }
    void makeAbsoluteUrl()
    {
        QFETCH(QString, page);
        QFETCH(QString, source);
        QFETCH(QString, expected);
        // Static, so it is called without building a fetcher.
        QCOMPARE(ImageFetcher::_makeAbsoluteUrl(page, source), expected);
    }

    // Pages built to choke the parser: they are refused before parsing, away from this thread,
    // and the event loop keeps turning every few milliseconds meanwhile.
    void hostilePagesAreRefusedOffThisThread_data()
    {
        QTest::addColumn<QByteArray>("body");
        // The same three shapes that HtmlPrescanTest refuses.
        QTest::newRow("1,000,000 nested div") << QByteArray("<div>").repeated(1'000'000);
        QTest::newRow("<b><i> x 300k") << QByteArray("<b><i>").repeated(300'000);
        QTest::newRow("<table><tr><td> x 100k") << QByteArray("<table><tr><td>").repeated(100'000);
    }
    void hostilePagesAreRefusedOffThisThread()
    {
        QFETCH(QByteArray, body);
        m_server->on(QStringLiteral("/store/apps/details"), page(body));
        Console::Capture console;
        ImageFetcher fetcher(storePage(), m_fetcher.get());
        // The result arrives through a callback, so the test's own event loop keeps turning and
        // the tick below can measure it.
        bool done = false;
        // A value that matches neither outcome, so the check below fails if the callback never
        // ran.
        Source icon = QStringLiteral("not yet");
        QCoro::connect(fetcher.fetchImageSrc(), this, [&](Source result) {
            icon = result;
            done = true;
        });
        // The longest time between two turns of the event loop while the page is handled.
        QElapsedTimer sinceTick;
        qint64 longestGap = 0;
        QTimer tick;
        // A 5 ms tick; the gap between its firings shows how long the loop was blocked.
        tick.setInterval(5);
        QElapsedTimer whole;
        whole.start();
        qint64 at = 0;
        connect(&tick, &QTimer::timeout, this, [&] {
            // restart returns the time since the last tick and starts timing the next gap.
            const qint64 gap = sinceTick.restart();
            if (gap > longestGap) {
                longestGap = gap;
                at = whole.elapsed();
            }
        });
        sinceTick.start();
        tick.start();
        // Turns the event loop for up to 30 s until the callback has run.
        QTRY_VERIFY_WITH_TIMEOUT(done, 30'000);
        tick.stop();
        qInfo("longest wait of the event loop: %lld ms, ending at %lld of %lld ms", static_cast<long long>(longestGap), static_cast<long long>(at), static_cast<long long>(whole.elapsed()));
        // The figure to watch is the line above; the bound only catches a frozen loop, with room
        // for a loaded test machine.
        QVERIFY2(longestGap < 1000, qPrintable(QStringLiteral("%1 ms").arg(longestGap)));
        QCOMPARE(icon, Source());
        // The fetcher records that the page could not be read.
        QVERIFY(fetcher.pageUnreadable());
        const QStringList lines = console.lines();
        QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QString &line) {
            return line.startsWith(QStringLiteral("Error fetching image src: the store page could not be read"));
        }));
        // A later screenshot fetch on the same fetcher also gives nothing.
        QCOMPARE(QCoro::waitFor(fetcher.fetchScreenshots()), QStringList());
    }
};

QUILLET_TEST(ImageFetcherTest)
#include "ImageFetcherTest.moc"
