#pragma once

#include <QPixmap>
#include <QSize>

// The pictures of the six turn-signal styles: simple schematic drawings of a left-turn head's
// sections beside or under the through head, hanging from a mast arm, every lamp lit. A ball is
// a lit disc; an arrow is its coloured arrow on a dark lens, as the simulated intersection shows
// arrows. All six share one scale, so a section is the same size in each.
//
//   0 to 2  a turn head of its own beside the through head: three arrows; a red ball over a
//           yellow and a green arrow; red and yellow balls over a green arrow
//   3       a green arrow under the through head's three balls
//   4       a yellow and a green arrow under them
//   5       a cluster: the red ball over two columns, the arrows beside the yellow and green balls

namespace corvane {

// Style `style` (0 to 5) drawn to fill `size` pixels; any other style gives a transparent picture.
QPixmap TurnStyleArtwork(int style, QSize size);

}  // namespace corvane
