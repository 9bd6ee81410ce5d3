#pragma once
// Scrapes an application's store page for its icon and screenshot addresses. Neither
// operation fails towards its caller: failures become console lines and an empty result.
// Only http and https pages are fetched, and a source with any other scheme (javascript:,
// data:, file:, ...) is never delivered. Pages are loaded and parsed on scraping threads; one
// whose markup is nested or tagged beyond sane bounds is not parsed at all.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "scraping/PageFetcher.h"

class ImageFetcher
{
public:
    // A page is parsed on a scraping thread within this time, or given up on.
    static constexpr int parseTimeoutMs = 5000;
    // What a page too deep, too large or too slow to parse is called.
    static inline const QString unreadableText = QStringLiteral("the store page could not be read");

    // fetcher: gives the limits of the page loads (size, time); the process-wide one when null.
    explicit ImageFetcher(QString url, PageFetcher *fetcher = nullptr);

    const QString &url() const { return m_url; }

    // The "src" of the first icon image as written on the page (not made absolute), or
    // nothing. The fetcher object may be destroyed while this runs.
    QCoro::Task<std::optional<QString>> fetchImageSrc() const;
    // The screenshot addresses, absolute, without the first three images of the page.
    QCoro::Task<QStringList> fetchScreenshots() const;
    // True once a fetch found the page beyond what the parser is given (nesting, tags, time).
    bool pageUnreadable() const { return *m_unreadable; }
    // Why the last fetch found nothing, in a few words ("not found", "too large", "not a store
    // page", "no answer", ...); empty when it found what it looked for.
    QString failureReason() const { return *m_failure; }

    // source made absolute against pageUrl by the standard rules for relative references.
    static QString _makeAbsoluteUrl(const QString &pageUrl, const QString &source);

private:
    QString m_url;
    QPointer<PageFetcher> m_fetcher;
    std::shared_ptr<bool> m_unreadable;
    std::shared_ptr<QString> m_failure;
};
