#pragma once
// The "Are you sure?" confirmation: the titled dialog "Confirm" with a red "Confirm" (busy while
// the action runs) and a blue "Cancel" that closes it. It opens with the focus on "Cancel", and
// Enter cancels unless the user moved to "Confirm"; callers name the action in the question.
//
// How to call it:
//   ConfirmDialog::show(contextWidget, [](auto stop, auto close) {
//       runSomething(/*onSuccess*/ [=] { stop(); close(); }, /*onFailure*/ [=] { stop(); });
//   });
// stop ends the busy state of "Confirm"; close closes the dialog. Both may be called late or
// twice: after the dialog is gone they do nothing.
#include <QString>
#include <functional>

class QWidget;
class AlertDialog;

class ConfirmDialog
{
public:
    using Callback = std::function<void()>;
    using ConfirmAction = std::function<void(Callback stop, Callback close)>;

    // What the dialog says and how its parts are named; the defaults are the plain confirmation.
    struct Texts
    {
        QString title = QStringLiteral("Confirm");
        QString question = QStringLiteral("Are you sure?");
        QString confirmLabel = QStringLiteral("Confirm");
        bool warning = false; // the question in the warning colour, for what cannot be taken back
        QString questionName = QStringLiteral("confirmQuestion");
        QString confirmName = QStringLiteral("confirmDialogConfirm");
        QString cancelName = QStringLiteral("confirmDialogCancel");
    };

    static AlertDialog *show(QWidget *context, ConfirmAction onConfirm);
    static AlertDialog *show(QWidget *context, const Texts &texts, ConfirmAction onConfirm);
};
