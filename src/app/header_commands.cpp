/*
 * Adds the three header commands to a CommandTable, with handlers that close over the ports. The
 * style switch and the new-chapter command capture the target by reference. The web-page command
 * copies the ports, whose references still name the same target, shell and message box.
 */
#include "app/header_commands.h"

#include "app/settings.h"
#include "platform/desktop_shell.h"
#include "platform/message_box.h"
#include "platform/profile_file.h"

namespace zerrin {

void AddHeaderCommands(CommandTable& table, const HeaderCommandPorts& ports) {
  HeaderCommandTarget& target = ports.target;
  table.Add({command::kSwitchButtonStyle, u"切换按钮样式", {},
             [&target] { target.SetButtonStyle(target.ButtonStyle() == 2 ? 1 : 2); }, true});
  table.Add({command::kProductWebPage, u"访问主页", {}, [ports] {
               ports.target.SetButtonStyle(1);
               // The address is the user's own setting; the shell opens web addresses only.
               const Status opened = ports.shell.OpenAddress(ReadProductWebPage(ProfileFile(ports.settingsPath)));
               if (!opened) Tell(ports.messages, opened.error().message);
             }});
  table.Add({command::kNewChapterInFreshTree, u"新建文章", {}, [&target] { target.NewChapterInFreshTree(); }});
}

}  // namespace zerrin
