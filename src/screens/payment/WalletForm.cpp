/*
 * Builds the wallet form from a copy of the wallet list taken once at construction. The owner,
 * card and wallet fields start from the first wallet, and its id is kept for editing. The confirm
 * button calls save, which sends the three field texts to the edit controller when the copy held a
 * wallet and to the add controller when it was empty. On success the form pops itself from its
 * navigator. The info card opens a three-step help page.
 */
#include "screens/payment/WalletForm.h"

#include <nlohmann/json.hpp>

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "controllers/publisher/AddWalletController.h"
#include "controllers/publisher/EditWalletController.h"
#include "screens/payment/FirstWallet.h"
#include "viewkit/FormResponsive.h"
#include "viewkit/NamedColors.h"
#include "navigation/Navigator.h"
#include "validation/AddApplicationValidator.h"
#include "viewkit/PageFrame.h"
#include "viewkit/ConfirmButton.h"
#include "viewkit/StepGuideView.h"
#include "viewkit/InputField.h"
#include "viewkit/MessageCard.h"
#include "viewkit/FieldRule.h"

WalletForm::WalletForm(QWidget *parent)
    : KitView(parent), m_jsonList(std::make_unique<Json>(FirstWallet::wallets()))
{
    setObjectName(QStringLiteral("AddWalletForms"));
    const Json &wallets = *m_jsonList;

    InputFieldOptions owner;
    owner.label = QStringLiteral("Card Owner Name:");
    owner.hintText = QStringLiteral("...");
    owner.maxLength = 1000;
    owner.validator = fieldRule(&AddApplicationValidator::validateCardName);
    owner.text = FirstWallet::name(wallets).value_or(QString());
    m_ownerName = buildInputField(owner);
    m_ownerName->setObjectName(QStringLiteral("ownerNameField"));

    InputFieldOptions card;
    card.label = QStringLiteral("bank card number:");
    card.digitsOnly = true;
    card.leadingIcon = QStringLiteral("creditCard");
    card.leadingIconColor = NamedColors::orange();
    card.showPaste = true;
    // The field takes digits only and at most 16 of them, the full card length named on the help
    // page. validateCardNumber judges the rest.
    card.maxLength = 16;
    card.validator = fieldRule(&AddApplicationValidator::validateCardNumber);
    card.text = FirstWallet::property(wallets, QStringLiteral("CARD")).value_or(QString());
    m_cardNumber = buildInputField(card);
    m_cardNumber->setObjectName(QStringLiteral("cardNumberField"));

    InputFieldOptions wallet;
    wallet.label = QStringLiteral("crypto wallet:");
    wallet.hintText = QStringLiteral("...");
    wallet.showPaste = true;
    wallet.maxLength = 1000;
    wallet.text = FirstWallet::property(wallets, QStringLiteral("WALLET")).value_or(QString());
    m_wallet = buildInputField(wallet);
    m_wallet->setObjectName(QStringLiteral("walletField"));

    // The id is 0 when none can be read. With an empty list, save takes the add path, which does
    // not pass it.
    m_walletId = FirstWallet::id(wallets).value_or(0);

    // The label follows the same emptiness test that save uses, so "Submit" goes with adding and
    // "edit" goes with editing.
    m_button = new ConfirmButton(wallets.empty() ? QStringLiteral("Submit") : QStringLiteral("edit"),
                                 [this](LoadingButton::StopAction stop) { save(std::move(stop)); },
                                 {NamedColors::blue900(), NamedColors::blue()});
    m_button->setObjectName(QStringLiteral("walletConfirmButton"));

    auto *info = new MessageCard(QStringLiteral("Payment & Wallet\""),
                                 QStringLiteral("ensure all fields are filled accurately to guarantee timely payments."),
                                 {NamedColors::blue900(), NamedColors::blueAccent()}, [this] { openHelp(); });
    info->setObjectName(QStringLiteral("walletInfoCard"));

    PageFrameOptions options;
    options.title = QStringLiteral("Payment & Wallet");
    options.showClose = true;
    options.headerRow = {info};
    options.children = {new FormResponsive({m_ownerName, m_cardNumber, m_wallet}, {2}), m_button};
    m_frame = new PageFrame(options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    // Enter (the confirm button) and Escape (the page frame) come with the kit.
}

WalletForm::~WalletForm() = default;

void WalletForm::save(std::function<void()> stop)
{
    // The controller may answer after the form is gone, and the QPointer lets success close only a
    // form that still exists.
    QPointer<WalletForm> self(this);
    const auto onSuccess = [self, stop] {
        if (self)
            self->close();
        // stop runs on success and on failure alike, after any close, so the button's loading
        // state ends either way.
        stop();
    };
    const auto onFailure = [stop] { stop(); };
    if (!m_jsonList->empty()) {
        // Both paths fill the same three fields from the inputs. Only the controller and its call
        // differ, and editing also takes the kept wallet id.
        EditWalletController controller(this, m_walletId);
        controller.cardNumber = TextField(m_cardNumber);
        controller.cryptoWallet = TextField(m_wallet);
        controller.cardOwnerName = TextField(m_ownerName);
        controller.edit(onSuccess, onFailure);
    } else {
        AddWalletController controller(this);
        controller.cardNumber = TextField(m_cardNumber);
        controller.cryptoWallet = TextField(m_wallet);
        controller.cardOwnerName = TextField(m_ownerName);
        controller.addWallet(onSuccess, onFailure);
    }
}

void WalletForm::close()
{
    // With no navigator above the form, nothing happens.
    if (Navigator *navigator = Navigator::of(this))
        navigator->pop();
}

void WalletForm::openHelp()
{
    // The help page is built by the factory passed to Navigator::open, not here. The image, title
    // and text lists run in the same order, one entry per step.
    Navigator::open(this, QStringLiteral("/DetailListView"), [] {
        auto *help = new StepGuideView(
            {QStringLiteral("assets/section/card_1.png"), QStringLiteral("assets/section/card_2.png"),
             QStringLiteral("assets/section/card_3.png")},
            {QStringLiteral("Card Information (^^Bank Card Details^^)"), QStringLiteral("Crypto Wallet Information"),
             QStringLiteral("Payment Terms and Timing")},
            {QStringLiteral(
                 "In this section, you will need to provide the name of the cardholder as registered with your bank, as "
                 "well as the full bank card number (16 digits). These details are used for verification purposes and to "
                 "ensure that the payment is made to the correct account. In the event that a payment cannot be processed "
                 "via cryptocurrency, your bank card will be used for an alternative payment method. Please ensure that "
                 "the cardholder's name and number are entered correctly to avoid delays."),
             QStringLiteral(
                 "This section requires you to provide your cryptocurrency wallet address, specifically for receiving "
                 "payments in Tether (USDT). Payments will typically be processed in Tether unless there is an issue "
                 "preventing it. Ensure that you provide the correct wallet address to avoid any issues with receiving "
                 "payments. If anything goes wrong with the crypto transaction, we will switch to a bank transfer to "
                 "ensure you still receive your payment."),
             QStringLiteral(
                 "To receive a payment, you must have earned a minimum of $100. Payments will be processed by the 21st "
                 "of each month. If your earnings do not meet the $100 threshold by the 21st, your payment will be "
                 "deferred to the next month in accordance with AdMob policies. Payments are generally made in Tether "
                 "cryptocurrency. However, in the case of any issues, such as transaction failures or system "
                 "malfunctions, payments will be processed via bank transfer instead. ")},
            QStringLiteral("Payment & Wallet"),
            QStringLiteral("This section contains the essential details required for processing your payment. Please "
                           "ensure all fields are filled accurately to guarantee timely payments."));
        help->setObjectName(QStringLiteral("walletHelp"));
        return help;
    });
}
