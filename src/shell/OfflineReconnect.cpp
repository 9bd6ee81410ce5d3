#include "shell/OfflineReconnect.h"

#include <QLineEdit>

#include "common/Console.h"
#include "common/Timer.h"
#include "common/TimerSource.h"
#include "navigation/Navigator.h"
#include "shell/HomeShell.h"
#include "shell/SplashScreen.h"
#include "store/SessionStore.h"
#include "store/StatisticsCache.h"

namespace {
const char *const reconnectName = "offlineReconnect";
}

OfflineReconnect *OfflineReconnect::begin(QWidget *from, int failures)
{
    Navigator *navigator = Navigator::of(from);
    if (!navigator)
        return nullptr;
    if (OfflineReconnect *earlier = of(navigator))
        earlier->finish();
    return new OfflineReconnect(navigator, failures);
}

OfflineReconnect *OfflineReconnect::of(const QWidget *from)
{
    Navigator *navigator = Navigator::of(from);
    if (!navigator)
        return nullptr;
    for (auto *child : navigator->findChildren<OfflineReconnect *>(QString::fromLatin1(reconnectName),
                                                                     Qt::FindDirectChildrenOnly)) {
        if (!child->property("finished").toBool())
            return child;
    }
    return nullptr;
}

// A hidden child of the navigator, not one of its pages: it outlives the pages that come and go
// and gives the start a context to navigate and show banners from.
OfflineReconnect::OfflineReconnect(Navigator *navigator, int failures)
    : QWidget(navigator), m_userNameField(new QLineEdit(this)), m_passwordField(new QLineEdit(this)),
      m_failures(failures)
{
    setObjectName(QString::fromLatin1(reconnectName));
    hide();
    m_passwordField->setEchoMode(QLineEdit::Password);
    auto &cache = StatisticsCache::instance();
    // Fresh statistics (this start or another way) or a log-out end the tries.
    connect(&cache.offline, &ObservableBase::changed, this, [this] {
        if (!StatisticsCache::instance().offline.get())
            stopTrying();
    });
    // Not gone before then: the start that brought the statistics goes on from this context.
    connect(navigator, &Navigator::pageChanged, this, [this] {
        if (property("finished").toBool())
            deleteLater();
    });
    connect(&SessionStore::instance().userName, &ObservableBase::changed, this, [this] {
        if (SessionStore::instance().userName.get().isEmpty())
            finish();
    });
    scheduleNext();
}

void OfflineReconnect::scheduleNext()
{
    const qint64 pause = SplashScreen::pauseAfter(m_failures);
    Console::line(QStringLiteral("Offline, showing the kept statistics. Next try in %1 s.").arg(pause / 1000));
    QPointer<OfflineReconnect> self(this);
    m_next = TimerSource::singleShot(pause, this, [self] {
        if (self)
            self->attempt();
    });
}

void OfflineReconnect::attempt()
{
    m_next = nullptr;
    if (m_attempting || property("finished").toBool())
        return;
    if (SessionStore::instance().userName.get().isEmpty()) {
        finish();
        return;
    }
    m_attempting = true;
    QPointer<OfflineReconnect> self(this);
    LoginController::StartWatch watch;
    watch.quiet = true;
    const auto failed = [self](const QString &what) {
        if (!self || self->property("finished").toBool())
            return;
        self->m_attempting = false;
        ++self->m_failures;
        Console::line(QStringLiteral("Still offline: ") + what);
        self->scheduleNext();
    };
    watch.unreachable = failed;
    watch.stuck = failed;
    // The home shell is up on the kept data: fresh data rebuild what it shows, on the same entry,
    // and pages opened over it stay with what was typed in them.
    watch.entered = [self] {
        Navigator *navigator = self ? Navigator::of(self) : nullptr;
        HomeShell *home = navigator ? navigator->findChild<HomeShell *>() : nullptr;
        if (home)
            home->refresh();
        else if (self)
            Controller(self).navigateAndRemoveAll(QStringLiteral("/Home_app"));
    };
    m_bootstrap.getIn(this, m_passwordField, m_userNameField, std::move(watch));
}

void OfflineReconnect::stopTrying()
{
    setProperty("finished", true);
    if (m_next) {
        m_next->stop();
        m_next->deleteLater();
    }
    m_next = nullptr;
}

void OfflineReconnect::finish()
{
    stopTrying();
    deleteLater();
}
