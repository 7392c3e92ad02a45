#pragma once
// Shows the player the notices waiting in PlayerNotice when its screen starts, on a panel that its
// close button hides. What it shows is taken, so another screen does not show it again.
#include "platform/runtime/component.h"
#include "platform/ui/text.h"

class NoticePanel : public eng::Component {
  ENGINE_CLASS(NoticePanel, eng::Component)
  eng::Ref<eng::GameObject> Panel;  // inactive until there is something to show
  eng::Ref<eng::Text> Message;

  void Close();

  static void bind(eng::Binder<NoticePanel>& b);

 protected:
  void onFirstFrame() override;
};
