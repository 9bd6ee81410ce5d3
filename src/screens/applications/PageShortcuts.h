#pragma once
// Keyboard habits of the pushed pages: Escape closes the page, Enter presses its confirm button.
#include <QString>
#include <functional>

class QWidget;
class LoadingButton;

class PageShortcuts
{
public:
    // Escape pops the page from its navigator (when focus is anywhere inside it).
    static void closeOnEscape(QWidget *page);
    // Return and Enter press button while it is visible (single-line fields let the key through).
    static void confirmOnEnter(QWidget *page, LoadingButton *button);
    // Opens a page built by build over context's page, under routeLabel.
    static void open(const QWidget *context, const QString &routeLabel, std::function<QWidget *()> build);
};
