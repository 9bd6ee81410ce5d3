#pragma once
// Administrators only: every application, review decisions, store images, ad-network ids,
// ad-unit tokens, panels and the required client version.
class DemoBackend;

class AdminEndpoints
{
public:
    static void addRoutes(DemoBackend &backend);
};
