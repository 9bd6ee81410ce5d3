#pragma once
// Rules of the application, ad unit, wallet and personal-detail fields. Every rule is stateless
// and returns its first message, or "" when the text passes.
#include <QString>
#include <optional>

class AddApplicationValidator
{
public:
    // The text fields a form may hand to addApplicationAllFields; unset means the form has no
    // such field.
    struct Fields
    {
        std::optional<QString> addApplicationNameController = {};
        std::optional<QString> appUrlController = {};
        std::optional<QString> cardNameController = {};
        std::optional<QString> cardNumberController = {};
        std::optional<QString> descriptionController = {};
        std::optional<QString> fullNameController = {};
        std::optional<QString> phoneNumberController = {};
        std::optional<QString> telegramIdController = {};
    };

    static QString addApplicationAllFields(const Fields &fields);

    static QString validateAppUrl(const QString &text);
    // An application or ad unit name; the messages name no field because both use it.
    static QString validateAddApp(const QString &text);
    static QString validateFullName(const QString &text);
    static QString validateTelegramId(const QString &text);
    static QString validateCardNumber(const QString &text);
    static QString validateCardName(const QString &text);
    static QString validateDescription(const QString &text);
};
