#pragma once
// The wallet form: card owner, bank card number and crypto wallet address, filled from the first
// wallet when there is one; saving edits that wallet, or adds one when there is none.
#include <QtGlobal>

#include "common/Json.h"
#include "viewkit/KitView.h"

class PageFrame;
class ConfirmButton;
class InputField;

class WalletForm : public KitView
{
    Q_OBJECT
public:
    explicit WalletForm(QWidget *parent = nullptr);
    ~WalletForm() override;

    const Json &jsonList() const { return *m_jsonList; }
    qint64 walletId() const { return m_walletId; }
    InputField *ownerNameController() const { return m_ownerName; }
    InputField *cardNumberController() const { return m_cardNumber; }
    InputField *walletController() const { return m_wallet; }
    ConfirmButton *button() const { return m_button; }
    PageFrame *frame() const { return m_frame; }

    // Opens the help page about the three entries.
    void openHelp();
    void close();

private:
    std::unique_ptr<Json> m_jsonList;
    qint64 m_walletId = 0;
    PageFrame *m_frame;
    InputField *m_ownerName;
    InputField *m_cardNumber;
    InputField *m_wallet;
    ConfirmButton *m_button;
    void save(std::function<void()> stop);
};
