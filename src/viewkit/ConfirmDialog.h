#pragma once
// The "Are you sure?" confirmation: the titled dialog "Confirm" with a red "Confirm" (busy while
// the action runs) and a blue "Cancel" that closes it.
//
// How to call it:
//   ConfirmDialog::show(contextWidget, [](auto stop, auto close) {
//       runSomething(/*onSuccess*/ [=] { stop(); close(); }, /*onFailure*/ [=] { stop(); });
//   });
// stop ends the busy state of "Confirm"; close closes the dialog. Both may be called late or
// twice: after the dialog is gone they do nothing.
#include <functional>

class QWidget;
class AlertDialog;

class ConfirmDialog
{
public:
    using Callback = std::function<void()>;
    using ConfirmAction = std::function<void(Callback stop, Callback close)>;

    static AlertDialog *show(QWidget *context, ConfirmAction onConfirm);
};
