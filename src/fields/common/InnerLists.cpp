/*
 * Builds the script text that a container page carries for its inner objects. It writes the mode
 * variable set to true and one playlist per object, keyed by the object's frame name. It then
 * writes an event list whose update interval is the reload interval, and a frame list sized to the
 * container that holds every object's frame.
 */
#include "fields/common/InnerLists.h"

#include "common/JsonHelper.h"

QString InnerListsScript(const QString& modeVariable, const QList<TInnerObject>& objects, const QSize& size,
                         int reloadInterval) {
  QString text = QStringLiteral("var ") + modeVariable + QStringLiteral("=true;var playlists=new Array();");
  TEventListObj events;
  events.FUpdate = reloadInterval;
  TFrameListObj frames;
  frames.FWidth = size.width();
  frames.FHeight = size.height();
  // Objects keep their order, so playlist, event and frame of the same object line up.
  for (qsizetype i = 0; i < objects.size(); ++i) {
    const TInnerObject& object = objects[i];
    TPlayListObj playlist;
    playlist.FContent = object.Type;
    playlist.FMedia = {object.Medium};
    text += QStringLiteral("playlists[\"") + object.Frame.FName + QStringLiteral("\"]=") + TMyJSON::ToJson(playlist) +
            QLatin1Char(';');
    TEventListEvent event;
    // Event ids follow the object index plus two: the first object gets 2, the third gets 4.
    event.FId = int(i + 2);
    event.FParam2 = object.Frame.FName;
    events.FEvents.append(event);
    frames.FFields.append(object.Frame);
  }
  text += QStringLiteral("var eventlist=") + TMyJSON::ToJson(events) + QLatin1Char(';');
  return text + QStringLiteral("var framelist=") + TMyJSON::ToJson(frames) + QLatin1Char(';');
}

