/*
 * Implements the helpers shared by all controllers. Banners and navigation go through the context
 * widget, held by QPointer so that a destroyed widget reads as null. The static helpers read the
 * settings, run optional callbacks and pull text out of JSON.
 */
#include "controllers/session/Controller.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "common/JsonText.h"
#include "settings/Settings.h"
#include "navigation/Navigator.h"
#include "viewkit/BannerPoster.h"

Controller::Controller(QWidget *context, QStringList successTitles)
    : m_context(context), m_successTitles(std::move(successTitles))
{
}

void Controller::showMessage(const QString &title, const QString &text, Tone tone) const
{
    // The icon is chosen by title alone, whatever the tone: a title listed in m_successTitles gets
    // the success icon and any other title gets the warning icon.
    const QIcon icon = m_successTitles.contains(title) ? BannerPoster::successIcon() : BannerPoster::warningIcon();
    BannerPoster(m_context).show(toneColour(tone), text, title, icon);
}

void Controller::navigateAndRemoveAll(const QString &route) const
{
    // When no navigator is found for the context, nothing happens.
    if (Navigator *navigator = Navigator::of(m_context))
        navigator->pushNamedAndRemoveAll(route);
}

void Controller::closePage() const
{
    if (Navigator *navigator = Navigator::of(m_context))
        navigator->pop();
}

QString Controller::baseUrl()
{
    return Settings::current().baseUrl;
}

void Controller::call(const Callback &callback)
{
    if (callback)
        callback();
}

QString Controller::requireText(const Json &object, const char *key)
{
    // The checks run left to right, so object[key] is read only once the key is known to exist in
    // an object.
    if (!object.is_object() || !object.contains(key) || !object[key].is_string())
        throw std::runtime_error(std::string("missing text member \"") + key + "\"");
    return JsonText::stringOf(object[key]);
}

QString Controller::messageOf(const std::optional<QString> &msgText)
{
    return msgText ? *msgText : QStringLiteral("null");
}
