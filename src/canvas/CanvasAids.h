#pragma once

// The user's aids for laying out frames, kept between sessions beside the
// configuration (its stored format has no place for them): whether dragged
// frames meet the edges of others, and the grid: on or off, and its step in
// display pixels, kept while it is off.
struct TCanvasAids {
  bool SnapToObjects = true;
  bool GridShown = false;
  int GridStep = 40;
  // The step of the grid drags meet, 0 while it is off.
  int Grid() const { return GridShown ? GridStep : 0; }
};

TCanvasAids LoadCanvasAids();
void SaveCanvasAids(const TCanvasAids& aids);
