#include "platform/window/scripted_event_source.h"

namespace platform {

bool ScriptedEventSource::Peek(WindowEvent* out) {
  std::lock_guard<std::mutex> guard(lock_);
  if (queue_.empty()) return false;
  if (out) *out = queue_.front();
  return true;
}

bool ScriptedEventSource::Take(WindowEvent* out) {
  std::lock_guard<std::mutex> guard(lock_);
  if (queue_.empty()) return false;
  taken_.push_back(queue_.front());
  if (out) *out = std::move(queue_.front());
  queue_.pop_front();
  return true;
}

void ScriptedEventSource::Wait() {
  ++waitCount_;
  if (Peek(nullptr)) return;
  if (waitHook_) waitHook_();
  std::unique_lock<std::mutex> guard(lock_);
  if (!queue_.empty()) return;
  if (!blockWhenEmpty_) {
    ++emptyWaitCount_;
    return;
  }
  posted_.wait(guard, [this] { return !queue_.empty(); });
}

bool ScriptedEventSource::Post(const WindowEvent& event) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    queue_.push_back(event);
  }
  posted_.notify_all();
  return true;
}

std::vector<WindowEvent> ScriptedEventSource::Taken() const {
  std::lock_guard<std::mutex> guard(lock_);
  return taken_;
}

size_t ScriptedEventSource::Pending() const {
  std::lock_guard<std::mutex> guard(lock_);
  return queue_.size();
}

}  // namespace platform
