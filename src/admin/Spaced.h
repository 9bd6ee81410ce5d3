#pragma once
// view with some air above and below (buttons between form fields), and at its sides (buttons
// side by side in a grid).
class QWidget;

QWidget *spaced(QWidget *view, int vertical = 8, int horizontal = 0);

// Focuses a field that needs the administrator and scrolls the page to it: a message beside a
// field scrolled out of sight is no message.
void focusAndShow(QWidget *field);
