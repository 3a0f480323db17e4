// A guard for a step that could hang the program (a loop that never gives the event loop
// back): while it lives, a thread of its own waits; when the step has not ended within the
// limit, the test program stops with a failure that names the step, so a hang fails the
// test instead of waiting forever. It measures nothing: the limit lies far above any run.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace testing_support {

class Vigia {
 public:
  explicit Vigia(std::string paso, int segundos = 120) : paso_(std::move(paso)) {
    hilo_ = std::thread([this, segundos] {
      std::unique_lock<std::mutex> l(m_);
      if (!cv_.wait_for(l, std::chrono::seconds(segundos), [this] { return hecho_; })) {
        std::fprintf(stderr, "FAIL!  : el programa no responde (colgado) en: %s\n", paso_.c_str());
        std::fflush(stderr);
        std::_Exit(3);
      }
    });
  }
  ~Vigia() {
    {
      std::lock_guard<std::mutex> l(m_);
      hecho_ = true;
    }
    cv_.notify_all();
    hilo_.join();
  }
  Vigia(const Vigia&) = delete;
  Vigia& operator=(const Vigia&) = delete;

 private:
  std::string paso_;
  std::mutex m_;
  std::condition_variable cv_;
  bool hecho_ = false;
  std::thread hilo_;
};

}  // namespace testing_support
