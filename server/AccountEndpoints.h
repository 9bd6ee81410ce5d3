#pragma once
// Accounts and sessions: login, signup, password reset, the user record, account verification,
// the client version, personal details and wallets.
class DemoBackend;

class AccountEndpoints
{
public:
    static void addRoutes(DemoBackend &backend);
};
