#pragma once
// Rules of the account fields. Every rule is stateless and returns its first message, or ""
// when the text passes. A null QString stands for an absent text and is treated as empty.
#include <QString>
#include <optional>

class Validator
{
public:
    // The text fields a form may hand to signUpValidateAllFields; a field left unset is one the
    // form does not have, which is not the same as an empty one.
    struct Fields
    {
        std::optional<QString> userNameController = {};
        std::optional<QString> emailOrPhoneController = {};
        std::optional<QString> emailOrPhoneNumberUserNameController = {};
        std::optional<QString> passwordController = {};
        std::optional<QString> confirmPasswordController = {};
        std::optional<QString> resetPasswordCodeController = {};
    };

    // "email" (an address at gmail.com only), "phone", "username" or "Invalid input".
    static QString recognizeInputType(const QString &text);

    static QString signUpValidateAllFields(const Fields &fields);

    static QString validatePassword(const QString &text);
    static QString validateConfirmPassword(const QString &password, const QString &confirmation);
    static QString validateUserName(const QString &text);
    static QString validateEmail(const QString &text);
    static QString validatePhoneNumber(const QString &text);
    static QString validateVerificationCode(const QString &text);
    static QString validatorUserNameEmailPhone(const QString &text);
    static QString validatorEmailPhone(const QString &text);
    // The application name as an administrator enters it.
    static QString validateAddApp(const QString &text);
};
