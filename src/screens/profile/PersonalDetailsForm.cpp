/*
 * Builds the personal-details form from the stored user record and sends its three values to
 * CompleteProfileController. The constructor first reads the record into three members, then
 * builds one field per member. Each field writes its text back into its member as it changes, and
 * send reads the members, not the fields.
 */
#include "screens/profile/PersonalDetailsForm.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <exception>
#include <nlohmann/json.hpp>

#include "api/records/UserRecord.h"
#include "controllers/account/CompleteProfileController.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "store/SessionStore.h"
#include "validation/AddApplicationValidator.h"
#include "validation/Validator.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/InputField.h"
#include "viewkit/FieldRule.h"

PersonalDetailsForm::PersonalDetailsForm(QWidget *parent) : KitView(parent)
{
    setObjectName(QStringLiteral("allFourmsEdit"));
    // Must run before the fields are built, since each field starts from its member's text.
    extractUserData();

    const auto make = [this](const char *name, const QString &label, const QString &hint, int maxLength,
                             QString *value, QString (*check)(const QString &), const QString &icon, bool digits) {
        InputFieldOptions options;
        options.text = *value;
        options.label = label;
        options.hintText = hint;
        options.maxLength = maxLength;
        options.digitsOnly = digits;
        options.leadingIcon = icon;
        // Only fields with an icon get the icon colour, and the full-name field has none.
        if (!icon.isEmpty())
            options.leadingIconColor = NamedColors::orange();
        options.validator = fieldRule(check);
        // The field writes into a member of this form, which lives as long as the form that holds
        // the field.
        options.onChanged = [value](const QString &text) { *value = text; };
        InputField *field = buildInputField(options);
        field->setObjectName(QLatin1String(name));
        if (QLineEdit *edit = field->lineEdit()) {
            edit->setAccessibleName(label);
            connect(edit, &QLineEdit::returnPressed, this, [this] {
                // The fields are built before the button, so m_confirm may still be null here.
                // Once it exists, Enter in any field presses it.
                if (m_confirm)
                    m_confirm->press();
            });
        }
        return field;
    };
    InputField *fullName = make("fullName", QStringLiteral("full Name:"), QStringLiteral("..."), 40, &m_fullName,
                                &AddApplicationValidator::validateFullName, QString(), false);
    InputField *alternate = make("alternateNumber", QStringLiteral("alternate number:"), QStringLiteral(" 09..."), 11,
                                 &m_alternateNumber, &Validator::validatePhoneNumber, QStringLiteral("personAdd"), true);
    InputField *telegram = make("telegramId", QStringLiteral("Telegram ID.:"), QStringLiteral("@..."), 1000,
                                &m_telegramId, &AddApplicationValidator::validateTelegramId, QStringLiteral("send"),
                                false);

    // Decided once, from the name read at opening: "Edit" when a full name is stored.
    const QString text = m_fullName.isEmpty() ? QStringLiteral("Complete") : QStringLiteral("Edit");
    m_confirm = new ConfirmButton(text, [this](std::function<void()> stop) { send(std::move(stop)); },
                                  {NamedColors::blue(), NamedColors::blue()});
    m_confirm->setAccessibleName(text);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new FormResponsive({fullName, alternate, telegram}, {2, 1, 1}, {1, 1, 1, 2}, {1}));
    column->addWidget(m_confirm);
}

void PersonalDetailsForm::extractUserData()
{
    UserRecord user;
    try {
        const Json &record = SessionStore::instance().userRecord.get();
        // A non-object record is read as an empty one. If fromJson throws, user stays
        // default-constructed and the three members are taken from it.
        user = UserRecord::fromJson(record.is_object() ? record : Json::object());
    } catch (const std::exception &) {
        // A record that cannot be read leaves the form empty.
    }
    m_fullName = user.full_name;
    m_alternateNumber = user.secondary_phone;
    m_telegramId = user.telegram_id;
}

void PersonalDetailsForm::send(std::function<void()> stop)
{
    CompleteProfileController controller(this);
    controller.fullName = m_fullName;
    controller.secondaryPhone = m_alternateNumber;
    controller.telegramId = m_telegramId;
    // The same stop is given for success and failure, so the button's loading state ends either
    // way.
    controller.completeProfile(stop, stop);
}
