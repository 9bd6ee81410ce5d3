/*
 * Maps each operation name to a lambda that builds its controller on the given page, fills in what
 * a form would, and returns the task of the call that sends the request. The keys double as test
 * row tags. Lambdas whose controllers take no callbacks drop onSuccess and onFailure, so tests see
 * neither run for those rows.
 */
#pragma once
// Every authorised publisher and admin operation, started by name with filled-in forms, so that
// behaviour they all share can be checked as one table.
#include <QCoro/QCoroTask>
#include <QStringList>
#include <functional>
#include <map>

#include "controllers/admin/SetAdUnitTokenController.h"
#include "controllers/admin/PublishVersionController.h"
#include "controllers/admin/AddPanelController.h"
#include "controllers/admin/LoadAdminApplicationsController.h"
#include "controllers/admin/ChangeApplicationStatusController.h"
#include "controllers/admin/SetAdmobAppIdController.h"
#include "controllers/admin/AttachStoreImagesController.h"
#include "controllers/admin/PurgeAdUnitController.h"
#include "controllers/admin/LoadPanelsController.h"
#include "controllers/admin/RequestPanelAuthUrlController.h"
#include "controllers/admin/RefreshPanelReportController.h"
#include "controllers/publisher/AddWalletController.h"
#include "controllers/publisher/LoadAppStatisticsController.h"
#include "controllers/publisher/LoadApplicationsController.h"
#include "controllers/publisher/CreateAdUnitController.h"
#include "controllers/publisher/DeleteAdUnitController.h"
#include "controllers/publisher/EditApplicationController.h"
#include "controllers/publisher/EditWalletController.h"
#include "controllers/publisher/AddApplicationController.h"
#include "controllers/publisher/SubmitAdsTxtController.h"
#include "controllers/publisher/LoadTotalEarningsController.h"

// Runs one operation; onSuccess and onFailure stand for whatever callbacks it has.
using Operation = std::function<QCoro::Task<void>(QWidget *page, Controller::Callback onSuccess,
                                                  Controller::Callback onFailure)>;

inline const std::map<QString, Operation> &authorisedOperations()
{
    using CB = Controller::Callback;
    // A function-local static is built on the first call and kept until exit; std::map orders
    // entries by key, which fixes the order of data rows.
    static const std::map<QString, Operation> table = {
        {"ApplicationListController",
         [](QWidget *p, CB ok, CB fail) {
             // The loaded list is dropped, adapting the list-taking callback to the shared
             // no-argument one.
             return LoadApplicationsController(p).getApplicationList([ok](const Json &) { ok(); }, fail);
         }},
        {"FirstVerificationController",
         [](QWidget *p, CB ok, CB fail) {
             // Fields are filled before the call so the request carries form values.
             AddApplicationController c(p);
             c.name = QStringLiteral("My App");
             c.url = QStringLiteral("https://example.invalid/app");
             c.description = QStringLiteral("A calendar");
             c.platform = QStringLiteral("android");
             return c.firstVerification(ok, fail);
         }},
        {"EditFirstVerificationController",
         [](QWidget *p, CB ok, CB fail) {
             // The renamed title is what the edit rows expect to find in the request body.
             return EditApplicationController(7, QStringLiteral("A calendar"), QStringLiteral("Renamed App"),
                                                    QStringLiteral("https://example.invalid/app"), p,
                                                    QStringLiteral("android"))
                 .editApp(ok, fail);
         }},
        {"PendingTxtController",
         [](QWidget *p, CB ok, CB fail) {
             // The txt rows look for either part of this address or the id 7 in the body.
             SubmitAdsTxtController c(p);
             c.appId = 7;
             c.txtUrl = QStringLiteral("https://blog.example.invalid/app-ads.txt");
             return c.addTxt(ok, fail);
         }},
        {"CreateAdUnit",
         [](QWidget *p, CB ok, CB fail) {
             // The ad unit row checks that the body holds the unit name Top banner.
             CreateAdUnitController c(p);
             c.appId = 7;
             c.type = QStringLiteral("BANNER");
             c.name = QStringLiteral("Top banner");
             return c.create(ok, fail);
         }},
        {"DeleteAdUnit", [](QWidget *p, CB ok, CB fail) { return DeleteAdUnitController(p, 12).deleteAdUnit(ok, fail); }},
        {"AdmobDataController",
         [](QWidget *p, CB ok, CB fail) {
             // This controller takes all its values in the constructor rather than as fields.
             return LoadAppStatisticsController(p, 7, QStringLiteral("t.png"), QStringLiteral("App 7"), QStringList{"s.png"})
                 .admobData(ok, fail);
         }},
        {"TotalAmountController", [](QWidget *p, CB ok, CB fail) { return LoadTotalEarningsController(p, 7).getAmount(ok, fail); }},
        {"AddWalletController",
         [](QWidget *p, CB ok, CB fail) {
             // This card number is what the refused-wallet row expects in the body.
             AddWalletController c(p);
             c.cardNumber = QStringLiteral("6037991234567890");
             c.cardOwnerName = QStringLiteral("Sara Example");
             c.cryptoWallet = QStringLiteral("TXYZ");
             return c.addWallet(ok, fail);
         }},
        {"EditWalletController",
         [](QWidget *p, CB ok, CB fail) {
             // The wallet id is a constructor argument; the form fields follow as fields.
             EditWalletController c(p, 31);
             c.cardNumber = QStringLiteral("6037991234567890");
             c.cardOwnerName = QStringLiteral("Sara Example");
             c.cryptoWallet = QStringLiteral("TXYZ");
             return c.edit(ok, fail);
         }},
        {"AdminApplicationListController",
         [](QWidget *p, CB ok, CB fail) { return LoadAdminApplicationsController(p).getApplicationList(ok, fail); }},
        {"AdminChangeAppStatusController",
         [](QWidget *p, CB, CB) {
             // This and the next two controllers take no callbacks, so the lambda ignores both and
             // returns the task of the single call.
             return ChangeApplicationStatusController(p, 7, QStringLiteral("accepted"), QString()).changeAppStatus();
         }},
        {"AdminSetThumbNailAndScreenShotsController",
         [](QWidget *p, CB, CB) {
             return AttachStoreImagesController(p, QStringLiteral("t.png"), {"a.png"}, 7).setImageData();
         }},
        {"AdminSetAdmobIdController",
         [](QWidget *p, CB, CB) {
             return SetAdmobAppIdController(p, QStringLiteral("ca-app-pub-1234567890123456~9876543210"),
                                              QStringLiteral("example.invalid, pub-1, DIRECT"), 7)
                 .setAdmobId();
         }},
        {"HardDeleteAdUnit", [](QWidget *p, CB ok, CB fail) { return PurgeAdUnitController(p, 12).deleteAdUnit(ok, fail); }},
        {"AdUnitToken",
         [](QWidget *p, CB ok, CB fail) { return SetAdUnitTokenController(p, 12, QStringLiteral("ca-app-pub-1/2")).add(ok, fail); }},
        {"PanneListController", [](QWidget *p, CB ok, CB fail) { return LoadPanelsController(p).getPanel(ok, fail); }},
        {"AddPanneListController",
         [](QWidget *p, CB ok, CB fail) {
             // second panel is the value the panel rows expect in the body.
             return AddPanelController(p, QStringLiteral("second panel")).addPanel(ok, fail);
         }},
        {"UpdateReport", [](QWidget *p, CB ok, CB fail) { return RefreshPanelReportController(p, 3).update(ok, fail); }},
        {"UpdateAuth", [](QWidget *p, CB ok, CB fail) { return RequestPanelAuthUrlController(p, 3).update(ok, fail); }},
        {"AddAppVersion", [](QWidget *p, CB, CB) { return PublishVersionController(p, QStringLiteral("0.0.2")).add(); }},
    };
    return table;
}
