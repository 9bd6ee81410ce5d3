/*
 * Opens the breakdown page at the "/Breakdown" route, with a factory that builds a new
 * BreakdownScreen.
 */
#include "navigation/Pages.h"

#include "navigation/Navigator.h"
#include "screens/breakdown/BreakdownScreen.h"

void Pages::openBreakdown(const QWidget *from)
{
    Navigator::open(from, QStringLiteral("/Breakdown"), [] { return new BreakdownScreen; });
}
