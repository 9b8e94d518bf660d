// The device screen as the host reports it: size in pixels and density. Owned by the runtime; the host updates it
// when the window or the phone's orientation changes.
#pragma once

namespace gemshaft {

struct Screen {
  int width = 1080;
  int height = 2340;  // a 9:19.5 portrait phone until the host says otherwise
  float dpi = 440.0f;
};

}  // namespace gemshaft
