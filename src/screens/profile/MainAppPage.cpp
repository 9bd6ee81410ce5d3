/*
 * Shows the stored user record on a scrolling page and rebuilds that page each time the record
 * changes. displayValues turns the record into display texts, and profileButtonText picks the
 * header button's label. Both read the record through readUser, so a malformed record shows as
 * missing values rather than failing.
 */
#include "screens/profile/MainAppPage.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <exception>
#include <nlohmann/json.hpp>

#include "api/UserInformation.h"
#include "screens/profile/ProfileRowBuilder.h"
#include "shell/FormResponsive.h"
#include "shell/NamedColors.h"
#include "shell/Navigator.h"
#include "store/PersonalInformation.h"
#include "viewkit/CustomIconButton.h"

namespace {

// A text the record may lack; an empty one is shown as missing too.
std::optional<QString> present(const QString &text)
{
    // Example: an empty username becomes nullopt, the same as one that was never given.
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// A record with a member of the wrong type still shows a page; what cannot be read is missing.
UserInformation readUser(const Json &record)
{
    try {
        // A record that is not an object is read as an empty one. Any exception from fromMap gives
        // a default user, so every field reads as missing.
        return UserInformation::fromMap(record.is_object() ? record : Json::object());
    } catch (const std::exception &) {
        return {};
    }
}

} // namespace

MainAppPage::MainAppPage(QWidget *parent) : KitView(parent), m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("mainAppPage"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(&PersonalInformation::instance().infoData, &ObservableBase::changed, this, &MainAppPage::rebuild);
    rebuild();
}

QList<std::optional<QString>> MainAppPage::displayValues(const Json &record)
{
    const UserInformation user = readUser(record);
    // The phone and the verified state never come back missing, and the last value is a fixed
    // mask, not read from the record.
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

QString MainAppPage::profileButtonText(const Json &record)
{
    const UserInformation user = readUser(record);
    return user.full_name.isEmpty() ? QStringLiteral(" Profile") : QStringLiteral("edit Profile");
}

void MainAppPage::rebuild()
{
    int scroll = 0;
    if (m_frame) {
        // The scroll position is taken from the old frame so the new one opens at the same place.
        // setParent(nullptr) takes the old frame out of the layout at once, and deleteLater frees
        // it through the event loop.
        scroll = m_frame->scrollArea()->verticalScrollBar()->value();
        m_frame->hide();
        m_frame->setParent(nullptr);
        m_frame->deleteLater();
    }
    const Json &record = PersonalInformation::instance().infoData.get();

    const QString buttonText = profileButtonText(record);
    auto *profile = new CustomIconButton(
        buttonText, QStringLiteral("personAdd"),
        [this](LoadingButton::StopAction) {
            if (Navigator *navigator = Navigator::of(this))
                navigator->pushNamed(QStringLiteral("/CompleteProfile_app"));
        },
        true, {NamedColors::blue(), NamedColors::blue()}, false);
    profile->setObjectName(QStringLiteral("profileButton"));
    // Trimmed, so " Profile" is given as "Profile".
    profile->setAccessibleName(buttonText.trimmed());

    AppBarNavigatorOptions options;
    options.title = QStringLiteral("personal info  ");
    options.headerRow = {profile};
    options.children = {new FormResponsive(ProfileRowBuilder::buildRows(this, displayValues(record)))};
    options.cardColored = true;
    options.headerColored = true;
    options.showClose = true;
    m_frame = new AppBarNavigator(options, this);
    m_layout->addWidget(m_frame);
    // Set after the frame is in the layout, and QScrollBar clamps a value past the new range.
    m_frame->scrollArea()->verticalScrollBar()->setValue(scroll);
}
