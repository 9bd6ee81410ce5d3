#pragma once
// Every authorised publisher and admin operation, started by name with filled-in forms, so that
// behaviour they all share can be checked as one table.
#include <QCoro/QCoroTask>
#include <QStringList>
#include <functional>
#include <map>

#include "controllers/admin/AdUnitToken.h"
#include "controllers/admin/AddAppVersion.h"
#include "controllers/admin/AddPanneListController.h"
#include "controllers/admin/AdminApplicationListController.h"
#include "controllers/admin/AdminChangeAppStatusController.h"
#include "controllers/admin/AdminSetAdmobIdController.h"
#include "controllers/admin/AdminSetThumbNailAndScreenShotsController.h"
#include "controllers/admin/HardDeleteAdUnit.h"
#include "controllers/admin/PanneListController.h"
#include "controllers/admin/UpdateAuth.h"
#include "controllers/admin/UpdateReport.h"
#include "controllers/publisher/AddWalletController.h"
#include "controllers/publisher/AdmobDataController.h"
#include "controllers/publisher/ApplicationListController.h"
#include "controllers/publisher/CreateAdUnit.h"
#include "controllers/publisher/DeleteAdUnit.h"
#include "controllers/publisher/EditFirstVerificationController.h"
#include "controllers/publisher/EditWalletController.h"
#include "controllers/publisher/FirstVerificationController.h"
#include "controllers/publisher/PendingTxtController.h"
#include "controllers/publisher/TotalAmountController.h"

// Runs one operation; onSuccess and onFailure stand for whatever callbacks it has.
using Operation = std::function<QCoro::Task<void>(QWidget *page, Controller::Callback onSuccess,
                                                  Controller::Callback onFailure)>;

inline const std::map<QString, Operation> &authorisedOperations()
{
    using CB = Controller::Callback;
    static const std::map<QString, Operation> table = {
        {"ApplicationListController",
         [](QWidget *p, CB ok, CB fail) {
             return ApplicationListController(p).getApplicationList([ok](const Json &) { ok(); }, fail);
         }},
        {"FirstVerificationController",
         [](QWidget *p, CB ok, CB fail) {
             FirstVerificationController c(p);
             c.name = QStringLiteral("My App");
             c.url = QStringLiteral("https://example.invalid/app");
             c.description = QStringLiteral("A calendar");
             c.platform = QStringLiteral("android");
             return c.firstVerification(ok, fail);
         }},
        {"EditFirstVerificationController",
         [](QWidget *p, CB ok, CB fail) {
             return EditFirstVerificationController(7, QStringLiteral("A calendar"), QStringLiteral("Renamed App"),
                                                    QStringLiteral("https://example.invalid/app"), p,
                                                    QStringLiteral("android"))
                 .editApp(ok, fail);
         }},
        {"PendingTxtController",
         [](QWidget *p, CB ok, CB fail) {
             PendingTxtController c(p);
             c.appId = 7;
             c.txtUrl = QStringLiteral("https://blog.example.invalid/app-ads.txt");
             return c.addTxt(ok, fail);
         }},
        {"CreateAdUnit",
         [](QWidget *p, CB ok, CB fail) {
             CreateAdUnit c(p);
             c.appId = 7;
             c.type = QStringLiteral("BANNER");
             c.name = QStringLiteral("Top banner");
             return c.create(ok, fail);
         }},
        {"DeleteAdUnit", [](QWidget *p, CB ok, CB fail) { return DeleteAdUnit(p, 12).deleteAdUnit(ok, fail); }},
        {"AdmobDataController",
         [](QWidget *p, CB ok, CB fail) {
             return AdmobDataController(p, 7, QStringLiteral("t.png"), QStringLiteral("App 7"), QStringList{"s.png"})
                 .admobData(ok, fail);
         }},
        {"TotalAmountController", [](QWidget *p, CB ok, CB fail) { return TotalAmountController(p, 7).getAmount(ok, fail); }},
        {"AddWalletController",
         [](QWidget *p, CB ok, CB fail) {
             AddWalletController c(p);
             c.cardNumber = QStringLiteral("6037991234567890");
             c.cardOwnerName = QStringLiteral("Sara Example");
             c.cryptoWallet = QStringLiteral("TXYZ");
             return c.addWallet(ok, fail);
         }},
        {"EditWalletController",
         [](QWidget *p, CB ok, CB fail) {
             EditWalletController c(p, 31);
             c.cardNumber = QStringLiteral("6037991234567890");
             c.cardOwnerName = QStringLiteral("Sara Example");
             c.cryptoWallet = QStringLiteral("TXYZ");
             return c.edit(ok, fail);
         }},
        {"AdminApplicationListController",
         [](QWidget *p, CB ok, CB fail) { return AdminApplicationListController(p).getApplicationList(ok, fail); }},
        {"AdminChangeAppStatusController",
         [](QWidget *p, CB, CB) {
             return AdminChangeAppStatusController(p, 7, QStringLiteral("accepted"), QString()).changeAppStatus();
         }},
        {"AdminSetThumbNailAndScreenShotsController",
         [](QWidget *p, CB, CB) {
             return AdminSetThumbNailAndScreenShotsController(p, QStringLiteral("t.png"), {"a.png"}, 7).setImageData();
         }},
        {"AdminSetAdmobIdController",
         [](QWidget *p, CB, CB) {
             return AdminSetAdmobIdController(p, QStringLiteral("ca-app-pub-1234567890123456~9876543210"),
                                              QStringLiteral("example.invalid, pub-1, DIRECT"), 7)
                 .setAdmobId();
         }},
        {"HardDeleteAdUnit", [](QWidget *p, CB ok, CB fail) { return HardDeleteAdUnit(p, 12).deleteAdUnit(ok, fail); }},
        {"AdUnitToken",
         [](QWidget *p, CB ok, CB fail) { return AdUnitToken(p, 12, QStringLiteral("ca-app-pub-1/2")).add(ok, fail); }},
        {"PanneListController", [](QWidget *p, CB ok, CB fail) { return PanneListController(p).getPanel(ok, fail); }},
        {"AddPanneListController",
         [](QWidget *p, CB ok, CB fail) {
             return AddPanneListController(p, QStringLiteral("second panel")).addPanel(ok, fail);
         }},
        {"UpdateReport", [](QWidget *p, CB ok, CB fail) { return UpdateReport(p, 3).update(ok, fail); }},
        {"UpdateAuth", [](QWidget *p, CB ok, CB fail) { return UpdateAuth(p, 3).update(ok, fail); }},
        {"AddAppVersion", [](QWidget *p, CB, CB) { return AddAppVersion(p, QStringLiteral("0.0.2")).add(); }},
    };
    return table;
}
