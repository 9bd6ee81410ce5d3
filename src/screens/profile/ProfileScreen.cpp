/*
 * Shows the stored user record as a page and rebuilds the whole page each time SessionStore's
 * userRecord reports a change. Every read goes through readUser, which falls back to a default
 * UserRecord when the JSON is not an object or cannot be parsed. displayValues turns the record
 * into the eight row texts, and profileButtonText picks the header button's label. rebuild
 * discards the old PageFrame, keeping its scroll position, and assembles a new one from these.
 */
#include "screens/profile/ProfileScreen.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <exception>
#include <nlohmann/json.hpp>

#include "api/records/UserRecord.h"
#include "screens/profile/ProfileRows.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "navigation/Navigator.h"
#include "store/SessionStore.h"
#include "viewkit/PillButton.h"

namespace {

// A text the record may lack; an empty one is shown as missing too.
std::optional<QString> present(const QString &text)
{
    // An empty text becomes nullopt, which the row then shows as "N/A".
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// A record with a member of the wrong type still shows a page; what cannot be read is missing.
UserRecord readUser(const Json &record)
{
    try {
        return UserRecord::fromJson(record.is_object() ? record : Json::object());
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

ProfileScreen::ProfileScreen(QWidget *parent) : KitView(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("mainAppPage"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Connected before the first rebuild, so every later change of the record replaces the whole
    // frame.
    connect(&SessionStore::instance().userRecord, &ObservableBase::changed, this, &ProfileScreen::rebuild);
    rebuild();
}

QList<std::optional<QString>> ProfileScreen::displayValues(const Json &record)
{
    const UserRecord user = readUser(record);
    // Same order as ProfileRows::labels. Phone and verified always have a text rather than
    // nullopt, and the password is always shown masked, never read from the record.
    return {
        present(user.username),
        user.email ? present(*user.email) : std::nullopt,
        user.phone.isEmpty() ? QStringLiteral("not added yet") : user.phone,
        user.verified ? QStringLiteral("its verified") : QStringLiteral("Not verified"),
        present(user.full_name),
        present(user.secondary_phone),
        present(user.telegram_id),
        QStringLiteral("********"),
    };
}

QString ProfileScreen::profileButtonText(const Json &record)
{
    const UserRecord user = readUser(record);
    // Only whether full_name is empty matters. The leading space stays in the button text, but the
    // accessible name below trims it.
    return user.full_name.isEmpty() ? QStringLiteral(" Profile") : QStringLiteral("edit Profile");
}

void ProfileScreen::rebuild()
{
    int scroll = 0;
    // m_frame is a QPointer, so this is skipped on the first call and if the frame was already
    // destroyed. The scroll value is read before the frame is detached.
    if (m_frame) {
        scroll = m_frame->scrollArea()->verticalScrollBar()->value();
        m_frame->hide();
        // Detaching takes the old frame out of this widget at once; its destruction waits for the
        // event loop through deleteLater.
        m_frame->setParent(nullptr);
        m_frame->deleteLater();
    }
    const Json &record = SessionStore::instance().userRecord.get();

    const QString buttonText = profileButtonText(record);
    auto *profile = new PillButton(
        buttonText, QStringLiteral("personAdd"),
        [this](LoadingButton::StopAction) {
            if (Navigator *navigator = Navigator::of(this))
                navigator->pushNamed(QStringLiteral("/CompleteProfile_app"));
        },
        true, {NamedColors::blue(), NamedColors::blue()}, false);
    profile->setObjectName(QStringLiteral("profileButton"));
    profile->setAccessibleName(buttonText.trimmed());

    PageFrameOptions options;
    options.title = QStringLiteral("personal info  ");
    options.headerRow = {profile};
    options.children = {new FormResponsive(ProfileRows::buildRows(this, displayValues(record)))};
    options.cardColored = true;
    options.headerColored = true;
    options.showClose = true;
    m_frame = new PageFrame(options, this);
    m_layout->addWidget(m_frame);
    // Applies the old frame's scroll position to the new frame's bar.
    m_frame->scrollArea()->verticalScrollBar()->setValue(scroll);
}
