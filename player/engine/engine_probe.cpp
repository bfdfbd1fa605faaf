#include "player/engine/engine_probe.h"

namespace Vornak::engine {

std::optional<about_t> probe_engine(const client_options_t& options, int size, std::stop_token stop) {
    engine_client_t client(options);
    if (!client.start(size, size, stop)) return std::nullopt;
    std::optional<about_t> about = client.about(stop);
    if (!client.running()) return std::nullopt;  // stopped meanwhile
    client.end();
    return about ? about : about_t{};
}

}  // namespace Vornak::engine
