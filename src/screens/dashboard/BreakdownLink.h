#pragma once
// The "Breakdown" link of the dashboard and the charts tab: opens the breakdown page from `from`.
class CardLinkButton;
class QWidget;

CardLinkButton *breakdownLink(QWidget *from);
