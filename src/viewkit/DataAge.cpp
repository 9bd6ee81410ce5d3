/*
 * Keeps a small line in step with the statistics cache. The constructor connects refresh to the
 * cache's receivedAtMs and offline observables and to the dark-mode observable, then calls it
 * once. refresh sets the emphasis shade for the theme and the markup built by ageMarkup. textFor
 * gives the same text with the marks stripped, which becomes the accessible name.
 */
#include "viewkit/DataAge.h"

#include <QLocale>
#include <QVBoxLayout>

#include "common/Clock.h"
#include "store/StatisticsCache.h"
#include "viewkit/DetailText.h"
#include "viewkit/Markup.h"
#include "viewkit/NamedColors.h"
#include "viewkit/ThemeMode.h"

namespace {

const QString dayBoundary = QStringLiteral("days as reported by the ad network");

// With the marks that colour ", offline".
QString ageMarkup(qint64 receivedAtMs, bool offline, const QDateTime &now)
{
    // A time of zero or below has nothing to tell, so only the day-boundary phrase is shown,
    // without "as of".
    if (receivedAtMs <= 0)
        return dayBoundary;
    const QDateTime received = QDateTime::fromMSecsSinceEpoch(receivedAtMs).toLocalTime();
    // A fixed English locale, so the month abbreviation does not follow the system language.
    const QLocale english(QLocale::English);
    // An earlier day is named: "as of 14:05" alone would read as today's.
    QString when = received.toString(QStringLiteral("HH:mm"));
    // The date is compared in local time. Example: data received on 13 Mar at 09:30, read on 14
    // Mar, gives "as of 13 Mar, 09:30 · …"; read on 13 Mar, it gives "as of 09:30 · …".
    if (received.date() != now.toLocalTime().date())
        when = english.toString(received.date(), QStringLiteral("d MMM")) + QStringLiteral(", ") + when;
    // The ^^ pair makes ", offline" the emphasised run, which takes the orange shade set in
    // refresh.
    return QStringLiteral("as of ") + when + (offline ? QStringLiteral(", ^^offline^^") : QString())
        + QStringLiteral(" · ") + dayBoundary;
}

} // namespace

DataAge::DataAge(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dataAge"));
    DetailTextOptions options;
    options.isSmall = true;
    m_line = new DetailText(QString(), options);
    m_line->setObjectName(QStringLiteral("dataAgeText"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_line);
    auto &cache = StatisticsCache::instance();
    connect(&cache.receivedAtMs, &ObservableBase::changed, this, &DataAge::refresh);
    connect(&cache.offline, &ObservableBase::changed, this, &DataAge::refresh);
    connect(&ThemeMode::isModeDark(), &ObservableBase::changed, this, &DataAge::refresh);
    refresh();
}

QString DataAge::textFor(qint64 receivedAtMs, bool offline, const QDateTime &now)
{
    return Markup::plainText(ageMarkup(receivedAtMs, offline, now));
}

QString DataAge::text() const
{
    return textFor(StatisticsCache::instance().receivedAtMs.get(), StatisticsCache::instance().offline.get(),
                   Clock::current().now());
}

void DataAge::refresh()
{
    const auto &cache = StatisticsCache::instance();
    // Small text: a shade that keeps its contrast on either theme's background.
    m_line->setEmphasisColor(ThemeMode::isModeDark().get() ? NamedColors::orange200() : NamedColors::orange900());
    m_line->setText(ageMarkup(cache.receivedAtMs.get(), cache.offline.get(), Clock::current().now()));
    // The accessible name is the plain text, so assistive tools never read the emphasis marks.
    setAccessibleName(text());
}
