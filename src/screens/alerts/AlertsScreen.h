#pragma once
// The desktop alerts page: the rules the publisher sets (a kind and, for some, an amount or a
// percentage), and the recent alerts, which are kept whether or not the desktop showed them.
#include "screens/alerts/AlertRule.h"
#include "viewkit/KitView.h"

class ChipStrip;
class DetailText;
class InputField;
class PageFrame;
class PillButton;
class QVBoxLayout;

class AlertsScreen : public KitView
{
    Q_OBJECT
public:
    explicit AlertsScreen(QWidget *parent = nullptr);

    ChipStrip *kindSelector() const { return m_kinds; }
    InputField *amountField() const { return m_amount; }
    InputField *percentField() const { return m_percent; }
    PillButton *addButton() const { return m_add; }
    // Adds a rule of the chosen kind from the fields; false (the fields keep what was typed and
    // say what is wrong) when a value does not read.
    bool addRule();

private:
    PageFrame *m_frame = nullptr;
    ChipStrip *m_kinds = nullptr;
    DetailText *m_kindText = nullptr;
    InputField *m_amount = nullptr;
    InputField *m_percent = nullptr;
    PillButton *m_add = nullptr;
    QWidget *m_rules = nullptr;
    QVBoxLayout *m_rulesColumn = nullptr;
    QWidget *m_history = nullptr;
    QVBoxLayout *m_historyColumn = nullptr;
    AlertRule::Kind m_kind = AlertRule::Kind::EarningsBelow;

    void chooseKind(int index);
    void showRules();
    void showHistory();
    void removeRule(qint64 id);
};
