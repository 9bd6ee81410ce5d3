#pragma once
// A publisher's own applications: the list, registration and the workflow steps, statistics,
// total earning and ad units. A publisher reaches only its own records.
class DemoBackend;

class PublisherEndpoints
{
public:
    static void addRoutes(DemoBackend &backend);
};
