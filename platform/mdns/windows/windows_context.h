#pragma once

#include <memory>

namespace mdns {

// The context pointer that a Windows call carries to its callback: a copy of
// the shared state of the call, made for Windows and given back by the
// callback that ends the call, so that the state lives as long as Windows may
// still call back, however early its owner goes.
template <typename State>
void* contextFor(const std::shared_ptr<State>& state) {
    return std::make_unique<std::shared_ptr<State>>(state).release();
}

// The state behind a context, for a callback that Windows makes again later;
// the context stays Windows'.
template <typename State>
std::shared_ptr<State> sharedOf(void* context) {
    return *static_cast<std::shared_ptr<State>*>(context);
}

// Takes the context back from Windows, once the call has ended or was refused.
template <typename State>
std::unique_ptr<std::shared_ptr<State>> takeBack(void* context) {
    return std::unique_ptr<std::shared_ptr<State>>(static_cast<std::shared_ptr<State>*>(context));
}

}  // namespace mdns
