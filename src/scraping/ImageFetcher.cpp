#include "scraping/ImageFetcher.h"

#include <QUrl>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

#include "common/Console.h"
#include "scraping/HtmlDocument.h"
#include "scraping/HtmlPrescan.h"
#include "scraping/ScrapeThreads.h"

namespace {

const CssSelector &iconSelector()
{
    static const CssSelector selector = *CssSelector::parse(QStringLiteral("img.T75of.cN0oRe.fFmL2e"));
    return selector;
}

const CssSelector &screenshotSelector()
{
    static const CssSelector selector = *CssSelector::parse(QStringLiteral("img[itemprop=\"image\"]"));
    return selector;
}

// The scheme of a reference the way a browser reads it: surrounding spaces and controls are
// ignored and tabs and line breaks inside are dropped, so " java\tscript:" is still javascript.
// Empty when the reference is relative.
QString schemeOf(const QString &reference)
{
    QString cleaned;
    for (const QChar c : reference) {
        if (c != QLatin1Char('\t') && c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            cleaned.append(c);
    }
    qsizetype start = 0;
    while (start < cleaned.size() && cleaned.at(start).unicode() <= 0x20)
        ++start;
    qsizetype end = start;
    while (end < cleaned.size()) {
        const QChar c = cleaned.at(end);
        const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
        const bool other = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('+')
            || c == QLatin1Char('-') || c == QLatin1Char('.');
        if (!letter && !(other && end > start))
            break;
        ++end;
    }
    if (end == start || end >= cleaned.size() || cleaned.at(end) != QLatin1Char(':'))
        return {};
    return cleaned.mid(start, end - start).toLower();
}

bool isWebScheme(const QString &scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString describe(const std::exception &error)
{
    return QString::fromUtf8(error.what());
}

// The failure of a load in the few words the review form shows.
QString reasonForStatus(int status)
{
    if (status == 404 || status == 410)
        return QStringLiteral("not found");
    return QStringLiteral("the store page answered HTTP %1").arg(status);
}

QString reasonForError(const QString &error)
{
    if (error.startsWith(QLatin1String("page larger than")))
        return QStringLiteral("too large");
    if (error.startsWith(QLatin1String("not an http or https address")))
        return QStringLiteral("not a web address");
    if (error.startsWith(ImageFetcher::unreadableText))
        return ImageFetcher::unreadableText;
    return QStringLiteral("no answer");
}

// The fetcher's get() run to its end on this thread, its failure kept as text.
QCoro::Task<void> fetchInto(PageFetcher &fetcher, QUrl address, std::optional<PageFetcher::Page> &page, QString &error)
{
    try {
        page = co_await fetcher.get(address);
    } catch (const std::exception &e) {
        error = QString::fromUtf8(e.what());
    }
}

// What a scraping thread brings back: a failed transfer, a page that is not 200, or what the
// scan read from it.
template <typename Scan>
struct Loaded
{
    QString error;
    int status = 0;
    Scan scan;
};

QString timedOut()
{
    return ImageFetcher::unreadableText
        + QStringLiteral(" (not parsed within %1 s)").arg(ImageFetcher::parseTimeoutMs / 1000.0);
}

// Loads the page and scans it on a scraping thread, with a network access of that thread's own:
// the transfer, its decompression, the decoding and the parse never touch the caller's thread.
// The fetcher gives its limits; it may be destroyed meanwhile.
template <typename Scan>
QCoro::Task<Loaded<Scan>> loadAndScan(QString url, QPointer<PageFetcher> fetcher,
                                      std::function<Scan(const PageFetcher::Page &)> scan)
{
    if (!fetcher)
        throw std::runtime_error("page loader is gone");
    const QUrl address(url);
    if (!PageFetcher::isWebAddress(address))
        throw std::runtime_error("not an http or https address: "
                                 + (url.size() > 100 ? url.left(100) + QStringLiteral("...") : url).toStdString());
    const qint64 maxBytes = fetcher->maxBytes();
    const int timeoutMs = fetcher->timeoutMs();
    // Named, not a temporary of the awaiting expression: GCC 12 destroys such temporaries twice.
    std::function<Loaded<Scan>()> job = [address, maxBytes, timeoutMs, scan] {
        Loaded<Scan> out;
        PageFetcher local;
        local.setMaxBytes(maxBytes);
        local.setTimeoutMs(timeoutMs);
        std::optional<PageFetcher::Page> page;
        QCoro::waitFor(fetchInto(local, address, page, out.error));
        if (page) {
            out.status = page->status;
            if (page->status == 200)
                out.scan = scan(*page);
        }
        return out;
    };
    // The transfer ends by its own deadline; beyond it, only the parse can be late.
    const std::optional<Loaded<Scan>> loaded =
        co_await ScrapeThreads::run<Loaded<Scan>>(std::move(job), timeoutMs + ImageFetcher::parseTimeoutMs);
    if (!loaded) {
        Loaded<Scan> late;
        late.status = 200;
        late.scan.problem = timedOut();
        co_return late;
    }
    if (!loaded->error.isEmpty())
        throw std::runtime_error(loaded->error.toStdString());
    co_return *loaded;
}

// The page as UTF-8 when its markup is within the parser's bounds, else why not.
std::optional<QByteArray> parsable(const PageFetcher::Page &page, QString *problem)
{
    QByteArray utf8 = page.text().toUtf8();
    const HtmlPrescan::Shape shape = HtmlPrescan::measure(utf8);
    if (shape.withinLimits)
        return utf8;
    *problem = ImageFetcher::unreadableText + QStringLiteral(" (tags nested %1 deep, %2 start tags seen)")
                                                  .arg(shape.deepest)
                                                  .arg(shape.startTags);
    return std::nullopt;
}

// What the icon search found, worked out on a scraping thread.
struct IconScan
{
    QString problem; // non-empty: the page could not be read
    bool found = false;
    std::optional<QString> source;
    bool badScheme = false;
};

IconScan scanIcon(const PageFetcher::Page &page)
{
    IconScan out;
    const std::optional<QByteArray> utf8 = parsable(page, &out.problem);
    if (!utf8)
        return out;
    const HtmlDocument document(*utf8);
    const std::optional<HtmlElement> image = document.selectFirst(iconSelector());
    if (!image)
        return out;
    out.found = true;
    out.source = image->attribute(QStringLiteral("src"));
    if (out.source) {
        const QString scheme = schemeOf(*out.source);
        out.badScheme = !scheme.isEmpty() && !isWebScheme(scheme);
    }
    return out;
}

struct Candidate
{
    QString address;
    bool web;
};

struct ScreenshotScan
{
    QString problem;
    QList<Candidate> candidates;
};

ScreenshotScan scanScreenshots(const PageFetcher::Page &page, const QString &url)
{
    ScreenshotScan out;
    const std::optional<QByteArray> utf8 = parsable(page, &out.problem);
    if (!utf8)
        return out;
    const HtmlDocument document(*utf8);
    for (const HtmlElement &image : document.select(screenshotSelector())) {
        const std::optional<QString> source = image.attribute(QStringLiteral("src"));
        if (!source || source->isEmpty())
            continue;
        const QString scheme = schemeOf(*source);
        const QString address = ImageFetcher::_makeAbsoluteUrl(url, *source);
        out.candidates.append({address, (scheme.isEmpty() || isWebScheme(scheme))
                                            && PageFetcher::isWebAddress(QUrl(address))});
    }
    return out;
}

QCoro::Task<std::optional<QString>> fetchImageSrcFrom(QString url, QPointer<PageFetcher> fetcher,
                                                       std::shared_ptr<bool> unreadable,
                                                       std::shared_ptr<QString> failure)
{
    failure->clear();
    try {
        std::function<IconScan(const PageFetcher::Page &)> read = scanIcon;
        const Loaded<IconScan> loaded = co_await loadAndScan<IconScan>(url, fetcher, std::move(read));
        if (loaded.status != 200) {
            Console::line(QStringLiteral("Failed to load webpage. Status code: ") + QString::number(loaded.status));
            *failure = reasonForStatus(loaded.status);
            co_return std::nullopt;
        }
        const IconScan *scan = &loaded.scan;
        if (!scan->problem.isEmpty()) {
            *unreadable = true;
            throw std::runtime_error(scan->problem.toStdString());
        }
        if (!scan->found) {
            Console::line(QStringLiteral("Image element not found."));
            *failure = QStringLiteral("not a store page");
            co_return std::nullopt;
        }
        std::optional<QString> source = scan->source;
        if (source) {
            if (scan->badScheme) {
                Console::line(QStringLiteral("Image source ignored: not an http or https address."));
                *failure = QStringLiteral("the icon is not a web address");
                co_return std::nullopt;
            }
            // An empty source names nothing; the caller shows "no image" instead.
            if (source->trimmed().isEmpty())
                source.reset();
        }
        if (!source)
            *failure = QStringLiteral("the icon has no address");
        Console::line(QStringLiteral("Image fetched successfully."));
        co_return source;
    } catch (const std::exception &error) {
        Console::line(QStringLiteral("Error fetching image src: ") + describe(error));
        *failure = reasonForError(describe(error));
    }
    co_return std::nullopt;
}

QCoro::Task<QStringList> fetchScreenshotsFrom(QString url, QPointer<PageFetcher> fetcher,
                                              std::shared_ptr<bool> unreadable, std::shared_ptr<QString> failure)
{
    failure->clear();
    try {
        std::function<ScreenshotScan(const PageFetcher::Page &)> read = [url](const PageFetcher::Page &page) {
            return scanScreenshots(page, url);
        };
        const Loaded<ScreenshotScan> loaded = co_await loadAndScan<ScreenshotScan>(url, fetcher, std::move(read));
        if (loaded.status != 200) {
            Console::line(QStringLiteral("Failed to fetch page. Status code: ") + QString::number(loaded.status));
            *failure = reasonForStatus(loaded.status);
            co_return QStringList();
        }
        const ScreenshotScan *scan = &loaded.scan;
        if (!scan->problem.isEmpty()) {
            *unreadable = true;
            throw std::runtime_error(scan->problem.toStdString());
        }
        QList<Candidate> candidates = scan->candidates;
        // The page's first three such images are not screenshots.
        candidates.remove(0, std::min<qsizetype>(3, candidates.size()));
        // Only web addresses leave; any other source is dropped on its own rather than
        // costing the whole list.
        QStringList addresses;
        for (const Candidate &candidate : std::as_const(candidates)) {
            if (candidate.web)
                addresses.append(candidate.address);
        }
        if (addresses.size() < candidates.size()) {
            Console::line(QStringLiteral("Ignored %1 screenshot sources that are not http or https addresses.")
                              .arg(candidates.size() - addresses.size()));
        }
        Console::line(QStringLiteral("Fetched %1 images.").arg(addresses.size()));
        co_return addresses;
    } catch (const std::exception &error) {
        Console::line(QStringLiteral("Error fetching screenshots: ") + describe(error));
        *failure = reasonForError(describe(error));
    }
    co_return QStringList();
}

} // namespace

ImageFetcher::ImageFetcher(QString url, PageFetcher *fetcher)
    : m_url(std::move(url)), m_fetcher(fetcher ? fetcher : &PageFetcher::shared()),
      m_unreadable(std::make_shared<bool>(false)), m_failure(std::make_shared<QString>())
{
}

QCoro::Task<std::optional<QString>> ImageFetcher::fetchImageSrc() const
{
    return fetchImageSrcFrom(m_url, m_fetcher, m_unreadable, m_failure);
}

QCoro::Task<QStringList> ImageFetcher::fetchScreenshots() const
{
    return fetchScreenshotsFrom(m_url, m_fetcher, m_unreadable, m_failure);
}

QString ImageFetcher::_makeAbsoluteUrl(const QString &pageUrl, const QString &source)
{
    const QUrl reference(source);
    if (!reference.scheme().isEmpty() && !reference.hasFragment())
        return source;
    return QUrl(pageUrl).resolved(reference).toString(QUrl::FullyEncoded);
}
