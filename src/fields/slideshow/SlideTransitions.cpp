/*
 * Keeps the fixed list of slide transitions. Each entry pairs a three-digit id with a German
 * display name and the option text passed on for that transition. SlideTransitions hands out the
 * whole list in order, and SlideTransitionCode maps a stored id back to its option text. Entry 000
 * is the user-defined choice, and its text is an empty object.
 */
#include "fields/slideshow/SlideTransitions.h"

#include <array>

namespace {

// The length 22 must match the entries listed, and the ids run from 000 to 021 in the same order
// as the positions. Names are u"" literals because some contain umlauts, while the codes are plain
// ASCII read as Latin-1. Each code is split over adjacent literals that the compiler joins, often
// in the middle of a token such as "$" "EaseLinear", so any edit must keep the pieces adjacent.
// Every code except 000, 017, 020 and 021 nests a second object under $Brother, with its own
// duration and easing.
constexpr std::array<TSlideTransition, 22> transitions{{
    {"000", u"benutzerdefiniert", "{}"},
    {"001", u"Kreuzblende",
     "{$Duration:1100,$Easing:$JssorEasing$.$EaseLinear,$Opacity:2,$Brother:{$Duration:1100,$Easing:$JssorEasing$.$"
     "EaseLinear,$Opacity:1.8}}"},
    {"002", u"Hintergrundblende",
     "{$Duration:1500,$Easing:$JssorEasing$.$EaseLinear,$Opacity:2.7,$Brother:{$Duration:1500,$Easing:$JssorEasing$.$"
     "EaseLinear,$Opacity:2.7}}"},
    {"003", u"Schnitt",
     "{$Formation:$JssorSlideshowFormations$.$FormationStraight,$Brother:{$Formation:$JssorSlideshowFormations$.$"
     "FormationStraight}}"},
    {"004", u"horizontale Rotation",
     "{$Duration:1400,x:0.25,$Zoom:1.5,$Easing:{$Left:$JssorEasing$.$EaseInWave,$Zoom:$JssorEasing$.$EaseInSine},$"
     "Opacity:3,$ZIndex:-10,$Brother:{$Duration:1400,x:-0.25,$Zoom:1.5,$Easing:{$Left:$JssorEasing$.$EaseInWave,$Zoom:$"
     "JssorEasing$.$EaseInSine},$Opacity:2,$ZIndex:-10}}"},
    {"005", u"Schieben von links",
     "{$Duration:1200,x:-1,$Easing:{$Right:$JssorEasing$.$EaseInOutQuart,$Opacity:$JssorEasing$.$EaseLinear},$Opacity:"
     "2,$Brother:{$Duration:1200,x:1,$Easing:{$Right:$JssorEasing$.$EaseInOutQuart,$Opacity:$JssorEasing$.$EaseLinear},"
     "$Opacity:2}}"},
    {"006", u"Schieben von rechts",
     "{$Duration:1200,x:1,$Easing:{$Left:$JssorEasing$.$EaseInOutQuart,$Opacity:$JssorEasing$.$EaseLinear},$Opacity:2,$"
     "Brother:{$Duration:1200,x:-1,$Easing:{$Left:$JssorEasing$.$EaseInOutQuart,$Opacity:$JssorEasing$.$EaseLinear},$"
     "Opacity:2}}"},
    {"007", u"Schieben von unten",
     "{$Duration:1200,y:1,$Easing:{$Top:$JssorEasing$.$EaseInOutQuart,$Opacity:$JssorEasing$.$EaseLinear},$Opacity:2,$"
     "Brother:{$Duration:1200,y:-1,$Easing:{$Top:$JssorEasing$.$EaseInOutQuart,$Opacity:$JssorEasing$.$EaseLinear},$"
     "Opacity:2}}"},
    {"008", u"Schieben von oben",
     "{$Duration:1200,y:-1,$Easing:{$Bottom:$JssorEasing$.$EaseInOutQuart,$Opacity:$JssorEasing$.$EaseLinear},$Opacity:"
     "2,$Brother:{$Duration:1200,y:1,$Easing:{$Bottom:$JssorEasing$.$EaseInOutQuart,$Opacity:$JssorEasing$.$EaseLinear}"
     ",$Opacity:2}}"},
    {"009", u"vertikal aufziehen",
     "{$Duration:1000,$Delay:20,$ZIndex:-10,$Easing:{$Opacity:$JssorEasing$.$EaseLinear},$Opacity:2,$Brother:{$"
     "Duration:1200,$ZIndex:10,$Clip:3,$Easing:$JssorEasing$.$EaseOutCubic}}"},
    {"010", u"Würfel",
     "{$Duration:1000,$Delay:20,$ZIndex:-10,$Easing:{$Opacity:$JssorEasing$.$EaseLinear},$Opacity:2,$Brother:{$"
     "Duration:1200,$ZIndex:10,$Delay:30,$Cols:8,$Rows:4,$Formation:$JssorSlideshowFormations$.$"
     "FormationStraightStairs,$Assembly:2050,$Opacity:2}}"},
    {"011", u"zufällige Würfel",
     "{$Duration:1000,$Delay:20,$ZIndex:-10,$Easing:{$Opacity:$JssorEasing$.$EaseOutSine},$Opacity:2,$Brother:{$"
     "Duration:1000,$Delay:80,$ZIndex:10,$Cols:8,$Rows:4,$Opacity:2}}"},
    {"012", u"zufällige Würfel ein",
     "{$Duration:1000,$Easing:{$Opacity:$JssorEasing$.$EaseInQuad},$Opacity:2,$Brother:{$Duration:1000,$Delay:80,$Cols:"
     "8,$Rows:4,$Clip:15,$Easing:$JssorEasing$.$EaseOutSine}}"},
    {"013", u"zufällige Würfel aus",
     "{$Duration:1000,$Delay:80,$Cols:8,$Rows:4,$Clip:15,$SlideOut:true,$Easing:$JssorEasing$.$EaseOutQuad,$Brother:{$"
     "Duration:1000,$Easing:{$Opacity:$JssorEasing$.$EaseOutSine},$Opacity:2}}"},
    {"014", u"vertikale Jalousie",
     "{$Duration:1000,$Easing:{$Opacity:$JssorEasing$.$EaseInQuad},$Opacity:2,$Brother:{$Duration:800,x:1,$Delay:80,$"
     "Rows:8,$Formation:$JssorSlideshowFormations$.$FormationStraight,$Easing:{$Left:$JssorEasing$.$EaseInCubic,$"
     "Opacity:$JssorEasing$.$EaseOutQuad},$Assembly:513,$Opacity:2}}"},
    {"015", u"horizontale Jalousie",
     "{$Duration:1000,$Easing:{$Opacity:$JssorEasing$.$EaseOutSine},$Opacity:2,$Brother:{$Duration:1000,$Rows:6,$Clip:"
     "4,$Move:true}}"},
    {"016", u"einzoomen",
     "{$Duration:1000,$ZIndex:-10,$Easing:{$Opacity:$JssorEasing$.$EaseOutSine},$Opacity:2,$Brother:{$Duration:1000,$"
     "ZIndex:10,$Zoom:1,$Easing:$JssorEasing$.$EaseInCubic}}"},
    {"017", u"auszoomen",
     "{$Duration:1000,$Zoom:1,$SlideOut:true,$Easing:{$Zoom:$JssorEasing$.$EaseInExpo,$Opacity:$JssorEasing$.$"
     "EaseLinear},$Opacity:2}"},
    {"018", u"ein/aus-zoomen",
     "{$Duration:1000,$Zoom:1,$ZIndex:-10,$SlideOut:true,$Easing:{$Zoom:$JssorEasing$.$EaseOutCubic,$Opacity:$"
     "JssorEasing$.$EaseOutCubic},$Opacity:2,$Brother:{$Duration:1000,$ZIndex:10,$Zoom:1,$Easing:{$Zoom:$JssorEasing$.$"
     "EaseInQuad,$Opacity:$JssorEasing$.$EaseInQuad},$Opacity:2}}"},
    {"019", u"Rotationszoom",
     "{$Duration:1200,$Zoom:11,$Rotate:1,$Easing:{$Opacity:$JssorEasing$.$EaseLinear,$Rotate:$JssorEasing$.$EaseInQuad}"
     ",$Opacity:2,$Round:{$Rotate:1},$ZIndex:-10,$Brother:{$Duration:1200,$Zoom:11,$Rotate:-1,$Easing:{$Opacity:$"
     "JssorEasing$.$EaseLinear,$Rotate:$JssorEasing$.$EaseInQuad},$Opacity:2,$Round:{$Rotate:1},$ZIndex:-10,$Shift:600}"
     "}"},
    {"020", u"Eindrehen",
     "{$Duration:1200,$Zoom:1,$Rotate:1,$Easing:{$Zoom:$JssorEasing$.$EaseOutCubic,$Opacity:$JssorEasing$.$EaseLinear,$"
     "Rotate:$JssorEasing$.$EaseLinear},$Opacity:2,$Round:{$Rotate:2},$Assembly:2049}"},
    {"021", u"Ausdrehen",
     "{$Duration:1200,$Zoom:1,$Rotate:1,$SlideOut:true,$Easing:{$Zoom:$JssorEasing$.$EaseOutCubic,$Opacity:$"
     "JssorEasing$.$EaseLinear,$Rotate:$JssorEasing$.$EaseLinear},$Opacity:2,$Round:{$Rotate:2},$Assembly:2049}"},
}};

}  // namespace

// The span views the static array, so it stays valid for the whole run.
std::span<const TSlideTransition> SlideTransitions() { return transitions; }

QString SlideTransitionCode(const QString& id) {
  // A linear search over the entries. The id must match exactly, so "1" or "01" find nothing.
  for (const TSlideTransition& t : transitions)
    if (id == QLatin1String(t.Id)) return QString::fromLatin1(t.Code);
  // An unknown id gives an empty string, which callers can tell apart from entry 000's "{}".
  return QString();
}
