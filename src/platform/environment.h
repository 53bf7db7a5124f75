#pragma once
// Everything the program asks of the machine, handed to the application in one object at
// start-up: no logic reaches a service through a global.
//
// The environment only refers to the services; whoever builds it (main, or a test's
// TestEnvironment) owns them and keeps them alive for as long as the environment is used.
// Each service states its own thread rules.

#include <string>

namespace zerrin {

class Clipboard;
class Clock;
class DesktopShell;
class FileSystem;
class HttpClient;
class MessageBox;
class SpeechEngine;

struct Environment {
  FileSystem& files;
  Clock& clock;
  Clipboard& clipboard;
  DesktopShell& shell;
  HttpClient& http;
  SpeechEngine& speech;
  MessageBox& messages;
  // The folder of the program's data and library; ends with "/".
  std::u16string programFolder;
};

}  // namespace zerrin
