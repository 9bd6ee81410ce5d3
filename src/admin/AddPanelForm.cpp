/*
 * Builds the new-panel form: three input fields laid out responsively above a confirm button.
 * Pressing the button turns on the name rule for one validation pass. Only a name that passes
 * reaches AddPanelController, which is given the name field; its success and its failure both stop
 * the button's spinner. The two id fields are shown and put in the tab order after the name, but
 * the press never reads them.
 */
#include "admin/AddPanelForm.h"

#include <QVBoxLayout>

#include "controllers/admin/AddPanelController.h"
#include "controllers/admin/AdminChecks.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/InputField.h"

namespace {

// Every field shares the "..." hint. A non-empty icon is tinted orange, and an empty icon leaves
// the field's default colour.
InputField *field(const QString &objectName, const QString &label, int maxLength, const QString &icon = {},
                  std::function<std::optional<QString>(const QString &)> rule = {})
{
    InputFieldOptions options;
    options.validator = std::move(rule);
    options.label = label;
    options.hintText = QStringLiteral("...");
    options.maxLength = maxLength;
    options.leadingIcon = icon;
    if (!icon.isEmpty())
        options.leadingIconColor = NamedColors::orange();
    auto *view = buildInputField(options);
    view->setObjectName(objectName);
    return view;
}

} // namespace

AddPanelForm::AddPanelForm(QWidget *parent)
    : KitView(parent),
      // The rule shows when "add" is pressed; typing clears it.
      m_name(field(QStringLiteral("panelNameField"), QStringLiteral("Name:"), 40, {},
                   [this](const QString &text) { return m_checking ? AdminChecks::panelName(text) : std::nullopt; })),
      m_admobId(field(QStringLiteral("admobIdField"), QStringLiteral("admob Id : "), 1000, QStringLiteral("personAdd"))),
      m_secretId(field(QStringLiteral("secretIdField"), QStringLiteral("secret Id:"), 1000, QStringLiteral("send")))
{
    setObjectName(QStringLiteral("AddPanelForms"));
    m_add = new ConfirmButton(
        QStringLiteral("add"),
        [this](LoadingButton::StopAction stop) {
            // m_checking is true only around this call, so the validator reports the name rule
            // here and returns no error while the user types.
            m_checking = true;
            m_name->_validateInput(m_name->text());
            m_checking = false;
            if (!m_name->errorText().isEmpty()) {
                stop();
                return;
            }
            AddPanelController(this, TextField(m_name)).addPanel(stop, stop);
        },
        {NamedColors::blue(), NamedColors::blue()});
    m_add->setObjectName(QStringLiteral("addButton"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new FormResponsive({m_name, m_admobId, m_secretId}, {2, 1, 1}, {1, 1, 1, 2}, {1}));
    layout->addWidget(m_add);
    setTabOrder(m_name, m_admobId);
    setTabOrder(m_admobId, m_secretId);
}
