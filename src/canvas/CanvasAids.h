#pragma once

// The user's aids for laying out frames, kept between sessions beside the
// configuration (its stored format has no place for them): whether dragged
// frames meet the edges of others, and the grid, in display pixels (0: off).
struct TCanvasAids {
  bool SnapToObjects = true;
  int Grid = 0;
};

TCanvasAids LoadCanvasAids();
void SaveCanvasAids(const TCanvasAids& aids);
