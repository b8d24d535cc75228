#pragma once
// The sound of one typed character.

class KeyClick {
 public:
  virtual ~KeyClick() = default;
  virtual void Play() = 0;
};
