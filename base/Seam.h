#pragma once
// One place from which production code takes a replaceable service (the
// random source, the document host, the sound player...). Tests install a
// fake for the length of a scope; the program installs nothing and gets the
// real service, built on first use.

#include <utility>

template <class Service, class Production>
class Seam {
 public:
  static Service& Get() {
    if (Service* installed = Slot()) return *installed;
    return Real();
  }

  // The fake in place, or `production` for a service that its user owns.
  static Service& GetOr(Service& production) {
    if (Service* installed = Slot()) return *installed;
    return production;
  }

  // The production service itself, for the program's own set-up.
  static Production& Real() {
    static Production production;
    return production;
  }

  // Puts a fake in place until this object goes out of scope.
  class Override {
   public:
    explicit Override(Service& fake) : previous_(std::exchange(Slot(), &fake)) {}
    ~Override() { Slot() = previous_; }
    Override(const Override&) = delete;
    Override& operator=(const Override&) = delete;

   private:
    Service* previous_;
  };

 private:
  static Service*& Slot() {
    static Service* installed = nullptr;
    return installed;
  }
};
