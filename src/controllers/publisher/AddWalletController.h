#pragma once
// Adds the wallet to which income is paid; a wallet id edits the existing one instead.
#include <QCoro/QCoroTask>
#include <optional>

#include "controllers/session/Controller.h"
#include "controllers/session/TextField.h"

class AddWalletController : public Controller
{
public:
    explicit AddWalletController(QWidget *context);

    TextField cryptoWallet;
    TextField cardNumber;
    TextField cardOwnerName;

    QCoro::Task<void> addWallet(Callback onSuccess, Callback onFailure);

protected:
    std::optional<qint64> m_walletId;
};
