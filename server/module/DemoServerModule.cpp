// The demo backend as a loadable module (see DemoServerModule.h).
#include "DemoServerModule.h"

#include "DemoServer.h"

#if defined(_WIN32)
// Marks the factory for export on either platform, so a symbol lookup finds it after the module is
// loaded.
#define QUILLET_MODULE_EXPORT __declspec(dllexport)
#else
#define QUILLET_MODULE_EXPORT __attribute__((visibility("default")))
#endif

namespace {

class ModuleServer final : public DemoServerHandle
{
public:
    int start(const DemoServerOptions &options) override { return m_server.start(options); }
    void stop() override { m_server.stop(); }
    std::string baseUrl() const override { return m_server.baseUrl(); }
    DemoCredentials admin() const override { return m_server.admin(); }
    DemoCredentials publisher() const override { return m_server.publisher(); }

private:
    DemoServer m_server;
};

} // namespace

// extern "C" keeps the name unmangled so it matches demoServerFactoryName; the caller owns the new
// object and deletes it through DemoServerHandle's virtual destructor.
extern "C" QUILLET_MODULE_EXPORT DemoServerHandle *quilletCreateDemoServer()
{
    return new ModuleServer;
}
