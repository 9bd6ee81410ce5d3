/*
 * Runs the program's start: progress of the session steps over a blurred background, and a login
 * with the stored credentials through SessionBootstrap, begun one pass after construction. Changes
 * to the session observables drive refresh(), which updates or rebuilds the StartProgress list.
 * When the backend is out of reach, it either passes to OfflineReconnect and the home shell, if
 * kept statistics exist for the user, or schedules another try after a pause that doubles. A start
 * that stops half-way shows a panel with Retry and Log out. Backgrounds may be decoded ahead on
 * worker threads, and the first paint picks them up once.
 */
#include "shell/SplashScreen.h"

#include <nlohmann/json.hpp>

#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "common/Console.h"
#include "common/Timer.h"
#include "common/TimerSource.h"
#include "controllers/session/LogOut.h"
#include "shell/MainWindow.h"
#include "shell/OfflineReconnect.h"
#include "viewkit/Markup.h"
#include "viewkit/Responsive.h"
#include "controllers/session/StoredUser.h"
#include "store/SessionStore.h"
#include "store/StatisticsCache.h"
#include "viewkit/DetailText.h"
#include "viewkit/NamedColors.h"
#include "viewkit/PillButton.h"
#include "viewkit/StartProgress.h"
#include "viewkit/PictureView.h"
#include "viewkit/ThemeMode.h"

#include <future>
#include <map>
#include <mutex>

namespace {

// Backgrounds being decoded off the UI thread, by asset name; each is taken at most once.
struct Preloads
{
    // Guards only the map: futures are taken out under the lock and waited on outside it.
    std::mutex lock;
    std::map<QString, std::future<QImage>> images;
};

// Function-local static, built on first use and shared by the preload, load and finish paths.
Preloads &preloads()
{
    static Preloads p;
    return p;
}

// Uses a pending worker decode for name if there is one, and otherwise reads the asset from disk
// on this thread.
QPixmap loadBackground(const QString &name)
{
    std::future<QImage> pending;
    {
        std::lock_guard guard(preloads().lock);
        const auto found = preloads().images.find(name);
        if (found != preloads().images.end()) {
            // Moved out and erased under the lock, so a second load of the same name reads the
            // file instead of sharing the future.
            pending = std::move(found->second);
            preloads().images.erase(found);
        }
    }
    if (pending.valid()) {
        // Blocks until the worker is done, outside the lock, so preloadBackgrounds and
        // finishPreloads are not held up meanwhile.
        QImage image = pending.get();
        // A null image, meaning the decode failed, falls through to a direct load from the asset
        // path.
        if (!image.isNull())
            return QPixmap::fromImage(std::move(image));
    }
    return QPixmap(PictureView::assetPath(name));
}

} // namespace

// Builds the title, the step labels and their done flags from the session and the stored user.
SplashScreen::Content SplashScreen::content()
{
    const auto &session = SessionStore::instance();
    const bool loggedIn = !StoredUser::isEmpty();
    // Counts as outdated when the stored app version equals the update marker.
    const bool outdated = session.appVersion.get() == updateMarker();
    // Shown inside the emphasis markup of the lines below: as typed.
    const QString userName = Markup::escape(StoredUser::current().username);

    Content c;
    // For user name N, gives "N ^^welcome^^ " normally and "N  " when outdated; with no stored
    // user it gives "Login".
    c.title = loggedIn ? userName + QStringLiteral(" ") + (outdated ? QString() : QStringLiteral("^^welcome^^"))
                             + QStringLiteral(" ")
                       : QStringLiteral("Login");
    // Five steps; the fifth reads "app version " normally, or " ^^update the app !^^" when
    // outdated.
    c.labels = {QStringLiteral("Login"), QStringLiteral("get user Data"), QStringLiteral("get admob Data"),
                QStringLiteral("get payment data"),
                (outdated ? QString() : QStringLiteral("app version")) + QStringLiteral(" ")
                    + (outdated ? QStringLiteral("^^update the app !^^") : QString())};
    // One flag per label, in the same order; the first two steps are done as soon as a user is
    // stored.
    c.flags = {loggedIn, loggedIn, session.hasStatistics.get(), !session.appVersion.get().isEmpty(),
               session.totalAmount.get() != 0};
    if (loggedIn) {
        c.labels.append(userName + QStringLiteral(" ^^welcome^^"));
        // The extra welcome line is never marked done.
        c.flags.append(false);
    }
    return c;
}

QString SplashScreen::backgroundFor(bool desktop)
{
    return desktop ? QStringLiteral("assets/splashScreen/splashBlurDesktop.png")
                   : QStringLiteral("assets/splashScreen/splashBlurMobile.png");
}

void SplashScreen::preloadBackgrounds()
{
    std::lock_guard guard(preloads().lock);
    // Runs before the window has its real width, so it picks the class of the minimum 480 px
    // width. If the window later falls in the other class, restyle asks for the other name, which
    // loadBackground reads from disk.
    const bool desktop = Responsive::widthClassFor(MainWindow::minimumWidth) == WidthClass::Desktop;
    const QString name = backgroundFor(desktop);
    // A decode already pending for this name is not started again.
    if (preloads().images.count(name))
        return;
    // std::launch::async forces a new thread rather than a deferred call.
    preloads().images[name] = std::async(std::launch::async, [name] { return PictureView::decodeAsset(name); });
}

void SplashScreen::finishPreloads()
{
    std::map<QString, std::future<QImage>> pending;
    {
        std::lock_guard guard(preloads().lock);
        // Swapped out under the lock so the waits below do not hold it. Afterwards loadBackground
        // finds nothing and reads from disk.
        pending.swap(preloads().images);
    }
    for (auto &[name, image] : pending) {
        if (image.valid())
            image.wait();
    }
}

SplashScreen::SplashScreen(QWidget *parent)
    : KitView(parent), m_userNameField(new QLineEdit(this)), m_passwordField(new QLineEdit(this)),
      m_scroll(new QScrollArea(this))
{
    setObjectName(QStringLiteral("splashScreen"));
    // Holders for the login chain, never shown.
    m_userNameField->hide();
    m_passwordField->hide();
    m_passwordField->setEchoMode(QLineEdit::Password);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    m_scroll->setObjectName(QStringLiteral("splashScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *inner = new QWidget;
    inner->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    m_troublePanel = buildTroublePanel();
    column->addWidget(m_troublePanel);
    column->addStretch(1);
    m_scroll->setWidget(inner);
    inner->setAutoFillBackground(false); // setWidget turned it on
    layout->addWidget(m_scroll);

    // A start never shows the previous run's data.
    auto &session = SessionStore::instance();
    // Reset before the connections below, so these writes do not trigger refresh; it runs once at
    // the end instead.
    session.userRecord = Json::object();
    session.applications = Json::array();
    session.hasStatistics = false;
    session.totalAmount = 0;
    session.appVersion = QString();

    // These are the session values content() reads; a change to any of them recomputes the
    // progress.
    for (ObservableBase *value : std::initializer_list<ObservableBase *>{
             &session.userRecord, &session.applications, &session.hasStatistics, &session.totalAmount,
             &session.appVersion}) {
        connect(value, &ObservableBase::changed, this, &SplashScreen::refresh);
    }
    // Dark mode changes only the veil's opacity in paintEvent, so a repaint is enough.
    connect(&ThemeMode::isModeDark(), &ObservableBase::changed, this, qOverload<>(&QWidget::update));
    refresh();

    // Once the splash stands in the navigator, so that the bootstrap can navigate from it.
    QTimer::singleShot(0, this, [this] { attempt(false); });
}

// Doubles from firstPauseMs per failure after the first, capped at longestPauseMs; for example 0
// or 1 failure gives firstPauseMs, and 3 failures give four times that, unless the cap is lower.
qint64 SplashScreen::pauseAfter(int failures)
{
    qint64 pause = firstPauseMs;
    // Stops doubling once the cap is reached, so a large failure count cannot overflow the pause.
    for (int i = 1; i < failures && pause < longestPauseMs; ++i)
        pause *= 2;
    return qMin(pause, longestPauseMs);
}

QWidget *SplashScreen::buildTroublePanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("splashTrouble"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(4);
    DetailTextOptions titleOptions;
    titleOptions.isBold = true;
    titleOptions.color = Qt::white;
    // Text inside ^^ markers in the title is drawn in orange.
    titleOptions.emphasisColor = NamedColors::orange();
    titleOptions.alignment = Qt::AlignHCenter;
    m_troubleTitle = new DetailText(QString(), titleOptions);
    m_troubleTitle->setObjectName(QStringLiteral("splashTroubleTitle"));
    DetailTextOptions textOptions;
    textOptions.color = Qt::white;
    textOptions.alignment = Qt::AlignHCenter;
    m_troubleText = new DetailText(QString(), textOptions);
    m_troubleText->setObjectName(QStringLiteral("splashTroubleText"));
    // The third line takes the same options, made small and grey.
    textOptions.isSmall = true;
    textOptions.color = NamedColors::grey300();
    m_nextTryText = new DetailText(QString(), textOptions);
    m_nextTryText->setObjectName(QStringLiteral("splashNextTry"));
    column->addWidget(m_troubleTitle);
    column->addWidget(m_troubleText);
    column->addWidget(m_nextTryText);

    QPointer<SplashScreen> self(this);
    // Keeps the button's stop action so its loading state lasts until showTrouble ends it. If the
    // splash is gone, it stops at once.
    m_retry = new PillButton(QStringLiteral("Retry"), QStringLiteral("update"), [self](LoadingButton::StopAction stop) {
        if (!self) {
            stop();
            return;
        }
        self->m_stopRetry = std::move(stop);
        self->retry();
    });
    m_retry->setObjectName(QStringLiteral("splashRetry"));
    auto *logOutButton = new PillButton(
        QStringLiteral("Log out"), QStringLiteral("back"),
        [self](LoadingButton::StopAction stop) {
            // Ends the loading state first, then logs out only if the splash still exists.
            stop();
            if (self)
                logOut(self);
        },
        true, {NamedColors::red(), NamedColors::deepOrange()}, false);
    logOutButton->setObjectName(QStringLiteral("splashLogOut"));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    buttons->addWidget(m_retry);
    buttons->addWidget(logOutButton);
    buttons->addStretch(1);
    column->addSpacing(8);
    column->addLayout(buttons);
    // Hidden until the first showTrouble.
    panel->hide();
    return panel;
}

void SplashScreen::cancelNextTry()
{
    // Later, not now: this may run inside the timer's own time-out.
    if (m_nextTry) {
        m_nextTry->stop();
        m_nextTry->deleteLater();
    }
    m_nextTry = nullptr;
}

QString SplashScreen::troubleText() const
{
    return m_troubleText->text();
}

void SplashScreen::retry()
{
    // A Retry during a running attempt does nothing.
    if (m_attempting)
        return;
    // Drops the timed try so it cannot start a second attempt after this one.
    cancelNextTry();
    attempt(false);
}

void SplashScreen::attempt(bool quiet)
{
    m_attempting = true;
    // "Trying again" shows only once a trouble has been shown; the first start shows just the
    // progress.
    if (m_trouble != Trouble::None) {
        m_nextTryText->setText(QStringLiteral("Trying again ..."));
        m_nextTryText->show();
    }
    QPointer<SplashScreen> self(this);
    LoginController::StartWatch watch;
    // Timed retries pass true; the first start and Retry pass false.
    watch.quiet = quiet;
    watch.welcomeOnHome = true;
    // QPointer guards, so failures reported after the splash is gone are ignored.
    watch.unreachable = [self](const QString &what) {
        if (self)
            self->showTrouble(Trouble::Offline, what);
    };
    watch.stuck = [self](const QString &what) {
        if (self)
            self->showTrouble(Trouble::Stuck, what);
    };
    m_sessionBootstrap.getIn(this, m_passwordField, m_userNameField, std::move(watch));
}

void SplashScreen::showTrouble(Trouble trouble, const QString &what)
{
    m_attempting = false;
    m_trouble = trouble;
    // Moved out and cleared before the call, so the button's stop action runs at most once.
    if (m_stopRetry) {
        const LoadingButton::StopAction stop = std::move(m_stopRetry);
        m_stopRetry = nullptr;
        stop();
    }
    // Any failure replaces an earlier scheduled try.
    cancelNextTry();
    // Happens only when restoreFor succeeds for the stored user name, meaning kept statistics can
    // stand in.
    if (trouble == Trouble::Offline && StatisticsCache::instance().restoreFor(SessionStore::instance().userName.get())) {
        // The user's last statistics are kept: the home shell shows them, marked offline, and
        // the start is tried again behind it.
        Console::line(QStringLiteral("Offline: ") + what);
        // The count goes on from here: the first offline failure hands 1 to OfflineReconnect,
        // which picks its next pause with the same pauseAfter.
        OfflineReconnect::begin(this, ++m_failures);
        Controller(this).navigateAndRemoveAll(QStringLiteral("/Home_app"));
        return;
    }
    if (trouble == Trouble::Offline) {
        // Only the backend being out of reach passes by itself: tried again after a growing pause.
        const qint64 pause = pauseAfter(++m_failures);
        m_troubleTitle->setText(QStringLiteral("^^No connection to the server^^"));
        // Integer division shows whole seconds, so 2500 ms reads "2 s".
        m_nextTryText->setText(QStringLiteral("Trying again in %1 s.").arg(pause / 1000));
        Console::line(QStringLiteral("Offline: ") + what + QStringLiteral(" Next try in %1 s.").arg(pause / 1000));
        QPointer<SplashScreen> self(this);
        // Skipped if an attempt is already running, for example one started by Retry.
        m_nextTry = TimerSource::singleShot(pause, this, [self] {
            if (self && !self->m_attempting)
                self->attempt(true);
        });
    } else {
        // The login went through: the next time the server is out of reach starts from 2 s again.
        m_failures = 0;
        // No timed try here; only Retry or Log out move on.
        m_troubleTitle->setText(QStringLiteral("^^The start did not finish^^"));
        m_nextTryText->setText(QString());
        Console::line(QStringLiteral("Start stopped: ") + what);
    }
    // Escaped so that ^^ in the error text is not taken as emphasis.
    m_troubleText->setText(Markup::escape(what));
    // Hidden in the stuck case, whose next-try text is empty.
    m_nextTryText->setVisible(!m_nextTryText->text().isEmpty());
    m_troublePanel->show();
}

void SplashScreen::refresh()
{
    Content now = content();
    auto *column = static_cast<QVBoxLayout *>(m_scroll->widget()->layout());
    // When the title and labels are unchanged, the list is kept and only its flags are replaced if
    // they differ, so flag updates do not rebuild it.
    if (m_progress && now.title == m_shown.title && now.labels == m_shown.labels) {
        if (now.flags != m_shown.flags)
            m_progress->setFlags(std::make_shared<const QList<bool>>(now.flags));
    } else {
        // Deleting takes it out of the layout, so index 1 again falls after the top stretch and
        // above the trouble panel.
        delete m_progress;
        m_progress = new StartProgress(now.title, now.labels,
                                                       std::make_shared<const QList<bool>>(now.flags));
        column->insertWidget(1, m_progress);
    }
    m_shown = std::move(now);
}

void SplashScreen::restyle()
{
    const QString name = backgroundFor(Responsive::isDesktop(this));
    // Only a change of name drops the pixmap, so a restyle in the same width class keeps the
    // decoded picture.
    if (name != m_backgroundName) {
        m_backgroundName = name;
        // Decoded at the first paint: a start without stored credentials leaves before that.
        m_background = QPixmap();
    }
    update();
}

void SplashScreen::paintEvent(QPaintEvent *)
{
    if (m_background.isNull() && !m_backgroundName.isEmpty())
        m_background = loadBackground(m_backgroundName);
    QPainter painter(this);
    // Dark grey stands in when the asset can neither be decoded nor read.
    if (m_background.isNull())
        painter.fillRect(rect(), Qt::darkGray);
    else {
        // A small picture of soft gradients: stretched smoothly it looks as a large one would.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), m_background);
    }
    QColor veil(Qt::black);
    // The veil's opacity comes from veilOpacity for the current dark-mode setting, drawn over the
    // picture.
    veil.setAlphaF(veilOpacity(ThemeMode::isModeDark().get()));
    painter.fillRect(rect(), veil);
}
