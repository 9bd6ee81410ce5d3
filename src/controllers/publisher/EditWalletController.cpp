/*
 * Builds an AddWalletController that also carries the given wallet id.
 */
#include "controllers/publisher/EditWalletController.h"

#include <nlohmann/json.hpp>

EditWalletController::EditWalletController(QWidget *context, qint64 walletId) : AddWalletController(context)
{
    m_walletId = walletId;
}
