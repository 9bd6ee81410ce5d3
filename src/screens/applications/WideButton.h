#pragma once
// Lets a pill button fill its cell with its icon and text centred (the kit's buttons hug their
// text).
class QWidget;

class WideButton
{
public:
    static void widen(QWidget *button);
};
