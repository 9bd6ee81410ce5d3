#pragma once
// The first page of every run: resets the start values of the session, starts the session
// bootstrap, and shows its progress over a veiled background.
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QStringList>

#include "shell/SessionBootstrap.h"
#include "viewkit/KitView.h"
#include "viewkit/LoadingButton.h"

class DetailText;
class PillButton;
class StartProgress;
class Timer;
class QLineEdit;
class QScrollArea;

class SplashScreen : public KitView
{
    Q_OBJECT
public:
    // Shown in the last label while the backend asks for a newer client.
    static QString updateMarker() { return QStringLiteral("update the app !"); }

    struct Content
    {
        QString title;
        QStringList labels;
        QList<bool> flags;
    };
    // What the progress view shows for the stored values now.
    static Content content();

    static QString backgroundFor(bool desktop);
    // Starts decoding, on a worker thread, the background of a window that opens at its minimum
    // width (the other is decoded if the window grows into it), so that the first paint of the
    // splash finds its picture ready; the start does its disk and credential-store waits meanwhile.
    static void preloadBackgrounds();
    // Waits for decodes still running and drops them; before the application object goes.
    static void finishPreloads();
    static qreal veilOpacity(bool dark) { return dark ? 0.8 : 0.7; }

    // Why the start waits on the splash: the backend out of reach (tried again by itself after
    // a pause), or a step after the login that did not go through (tried again on request).
    enum class Trouble { None, Offline, Stuck };
    static constexpr qint64 firstPauseMs = 2'000;
    static constexpr qint64 longestPauseMs = 60'000;
    // The pause before the next try after this many failed tries in a row: 2 s, doubling, at most 60 s.
    static qint64 pauseAfter(int failures);

    explicit SplashScreen(QWidget *parent = nullptr);

    Trouble trouble() const { return m_trouble; }
    QWidget *troublePanel() const { return m_troublePanel; }
    QString troubleText() const;
    // Tries the start again now, as "Retry" does.
    void retry();

    StartProgress *progress() const { return m_progress; }
    const Content &shownContent() const { return m_shown; }
    QString backgroundName() const { return m_backgroundName; }

protected:
    void restyle() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLineEdit *m_userNameField;
    QLineEdit *m_passwordField;
    SessionBootstrap m_sessionBootstrap;
    QScrollArea *m_scroll;
    StartProgress *m_progress = nullptr;
    Content m_shown;
    QString m_backgroundName;
    QPixmap m_background;
    Trouble m_trouble = Trouble::None;
    int m_failures = 0;
    bool m_attempting = false;
    QPointer<Timer> m_nextTry;
    QWidget *m_troublePanel;
    DetailText *m_troubleTitle;
    DetailText *m_troubleText;
    DetailText *m_nextTryText;
    PillButton *m_retry;
    LoadingButton::StopAction m_stopRetry;
    void refresh();
    void attempt(bool quiet);
    void cancelNextTry();
    void showTrouble(Trouble trouble, const QString &what);
    QWidget *buildTroublePanel();
};
