#pragma once
// The admin console's confirmation before what cannot be taken back: the titled dialog with a
// sentence that says what will happen, a red button that does it (busy while it runs) and a
// blue "Cancel". Its buttons are named "adminConfirmButton" and "adminCancelButton".
#include <functional>

class QString;
class QWidget;
class AlertDialog;

class AdminConfirmDialog
{
public:
    using Callback = std::function<void()>;
    // stop ends the busy state of the red button; close closes the dialog. Both may be called
    // late or twice.
    using Action = std::function<void(Callback stop, Callback close)>;

    static AlertDialog *show(QWidget *context, const QString &title, const QString &consequence,
                             const QString &confirmLabel, Action onConfirm);
};
