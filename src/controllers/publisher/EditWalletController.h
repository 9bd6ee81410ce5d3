#pragma once
// Edits the wallet: the add operation sent as edit_wallet with the wallet id.
#include <QCoro/QCoroTask>

#include "controllers/publisher/AddWalletController.h"

class EditWalletController : public AddWalletController
{
public:
    EditWalletController(QWidget *context, qint64 walletId);

    QCoro::Task<void> edit(Callback onSuccess, Callback onFailure) { return addWallet(std::move(onSuccess), std::move(onFailure)); }
};
