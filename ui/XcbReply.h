#pragma once

// xcb hands out replies and errors allocated with malloc, each the caller's to free().

#include <cstdlib>
#include <memory>

namespace lv::ui {

struct XcbFree {
    void operator()(void* reply) const noexcept { std::free(reply); }
};

template <typename Reply>
using XcbReply = std::unique_ptr<Reply, XcbFree>;

} // namespace lv::ui
