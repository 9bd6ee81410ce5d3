#pragma once
// What every controller shares: the build context of its screen, its banners and navigation.
// Operations are eager coroutines that copy the controller as their first statement, so a
// screen may drop the controller as soon as the operation has started.
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "common/Json.h"
#include "viewkit/Tone.h"

class Controller
{
public:
    using Callback = std::function<void()>;

    explicit Controller(QWidget *context, QStringList successTitles = {});

    QWidget *context() const { return m_context; }

    // A banner for the context; the success icon for the controller's success titles.
    void showMessage(const QString &title, const QString &text, Tone tone) const;

    // After the current frame; skipped when the context has left the window.
    void navigateAndRemoveAll(const QString &route) const;
    void closePage() const;

    static QString baseUrl();
    static void call(const Callback &callback);

    // The member key of object as text; throws when it is missing or not a text.
    static QString requireText(const Json &object, const char *key);
    // The text form of the envelope's message: "null" when there is none.
    static QString messageOf(const std::optional<QString> &msgText);

private:
    QPointer<QWidget> m_context;
    QStringList m_successTitles;
};
