#pragma once
// What both journeys share: the demo backend in this process, the backend as another party
// sees it (plain HTTP), the user's hands (click, type), what the user reads on screen, and the
// bearer tokens the client sent, for the secrets scan at the end.
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTest>
#include <nlohmann/json.hpp>

#include <memory>

#include "CanaryScan.h"
#include "DemoServer.h"
#include "TempDataDir.h"
#include "common/Json.h"
#include "net/ApiNetworkAccess.h"
#include "viewkit/InputField.h"
#include "viewkit/LoadingButton.h"
#include "viewkit/MarkupLabel.h"

namespace httplib {
class Client;
}

// Generous: the journeys also run under CI load on two cores.
constexpr int journeyWait = 30000;

// Clicks the widget where the user would; fails the test when it is not there.
#define CLICK(widget)                                                                                                \
    do {                                                                                                           \
        QWidget *target_ = (widget);                                                                               \
        QVERIFY2(target_, #widget);                                                                                \
        QTest::mouseClick(target_, Qt::LeftButton, {}, target_->rect().center());                                  \
    } while (false)

// Clicks a card's button until what it opens is there. Right after the home page shows, its
// cards can still move (layout, carousel captions) and a click can land beside the button, where
// a user would simply click again. A button still busy with an earlier press is not pressed again.
#define CLICK_UNTIL(widget, opened)                                                                                  \
    do {                                                                                                           \
        for (int attempt_ = 0; attempt_ < 5 && !(opened); ++attempt_) {                                            \
            auto *button_ = qobject_cast<LoadingButton *>(widget);                                                 \
            QVERIFY2(button_, #widget);                                                                            \
            if (!button_->isLoading())                                                                             \
                CLICK(button_);                                                                                    \
            if (QTest::qWaitFor([&] { return bool(opened); }, 6000))                                               \
                break;                                                                                             \
        }                                                                                                          \
    } while (false)

#define TYPE(field, text)                                                                                          \
    do {                                                                                                           \
        InputField *field_ = (field);                                                                              \
        QVERIFY2(field_, #field);                                                                                  \
        if (field_->lineEdit()) {                                                                                  \
            field_->lineEdit()->selectAll();                                                                       \
            QTest::keyClick(field_->lineEdit(), Qt::Key_Backspace);                                                \
            QTest::keyClicks(field_->lineEdit(), text);                                                            \
        } else {                                                                                                   \
            field_->setText(text);                                                                                 \
        }                                                                                                          \
    } while (false)

// Every category is on during a journey except those that log only drawing, fonts and input
// events: they carry no data of ours and would swamp a run of many screens.
inline QString quietCategories()
{
    return QStringLiteral("qt.widgets.painting=false\nqt.widgets.gestures=false\nqt.qpa.*=false\n"
                          "qt.text.*=false\nqt.gui.shortcutmap=false\nqt.pointer.*=false\n"
                          "qt.accessibility.*=false\nqt.gui.imageio*=false\nqt.svg*=false");
}

// What a failed wait prints: the banners the user saw and the client's last console lines.
inline QString lastWords(const QStringList &banners, const QStringList &console)
{
    return QStringLiteral("banners: ") + banners.join(QStringLiteral("; ")) + QStringLiteral("\nconsole:\n")
        + console.mid(qMax(0, console.size() - 15)).join(u'\n');
}

// The demo backend on a free loopback port with its own data; approvals are immediate.
struct JourneyServer
{
    explicit JourneyServer(bool seed, const std::string &adminUser = {}, const std::string &adminPassword = {})
    {
        DemoServerOptions options;
        options.dataDir = data.path().toStdString();
        options.approvalDelaySeconds = 0;
        options.seed = seed;
        options.adminUser = adminUser;
        options.adminPassword = adminPassword;
        options.cheapPasswordHashing = true;
        options.workerThreads = 4;
        options.log = [](const std::string &) {};
        server.start(options);
    }
    ~JourneyServer() { server.stop(); }
    QString baseUrl() const { return QString::fromStdString(server.baseUrl()); }

    TempDataDir data;
    DemoServer server;
};

// The backend as another party sees it: plain HTTP with a bearer token.
class BackendClient
{
public:
    explicit BackendClient(int port);
    ~BackendClient();
    Json post(const std::string &path, const Json &body, const std::string &token = {});
    std::string login(const std::string &user, const std::string &pass);
    Json user(const std::string &token) { return post("/get_user", Json::object(), token)["msg"]; }
    Json apps(const std::string &token);
    Json firstApp(const std::string &token) { return apps(token)[0]; }
    Json appNamed(const std::string &token, const std::string &name);

private:
    std::unique_ptr<httplib::Client> m_http;
};

// Everything a widget shows as text, in order: marked-up runs (markers removed) and labels.
QString shownText(const QWidget *root);

// The first visible widget named objectName whose shown text contains text.
template <typename T = QWidget>
T *shownWith(const QWidget *root, const QString &objectName, const QString &text)
{
    if (!root)
        return nullptr;
    for (T *w : root->findChildren<T *>(objectName))
        if (w->isVisible() && shownText(w).contains(text))
            return w;
    return nullptr;
}

// Every bearer token the client sends to the API, collected from the requests as they finish.
class SentTokens
{
public:
    SentTokens();
    canary::Secrets secrets() const;
    qsizetype count() const { return m_tokens.size(); }

private:
    QObject m_guard;
    QSet<QByteArray> m_tokens;
};
