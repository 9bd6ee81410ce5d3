#pragma once
// The first page of every run: resets the start values of the session, starts the session
// bootstrap, and shows its progress over a veiled background.
#include <QList>
#include <QPixmap>
#include <QStringList>

#include "shell/SessionBootstrap.h"
#include "viewkit/KitView.h"

class StartProgress;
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

    explicit SplashScreen(QWidget *parent = nullptr);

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
    void refresh();
};
