// SPDX-License-Identifier: MIT
#pragma once

// Command IDs of the main window's menu items and buttons.
namespace Cmd {
constexpr int ImportPictures = 1018;
constexpr int ExportIndex = 1004;
constexpr int ExportBinary = 32789;
constexpr int ExportHeader = 32787;
constexpr int AppExit = 57665;
constexpr int EditPicture = 32784;
constexpr int PreviewPicture = 32783;
constexpr int Resize = 32785;
constexpr int DeleteSelected = 32781;
constexpr int DeleteAll = 32782;
constexpr int DownloadPictures = 1012;
constexpr int DownloadFont = 1016;
constexpr int DownloadSounds = 1019;
constexpr int AppAbout = 57664;
constexpr int OpenClose = 1015;
constexpr int OpenList = 57601;
constexpr int SaveList = 57603;
constexpr int Undo = 57643;
constexpr int Redo = 57644;
constexpr int ConversionOptions = 32790;
constexpr int ModulePreview = 32791;
constexpr int ModuleView = 32792;
}  // namespace Cmd

// IDs of the main window's other controls.
namespace Ctl {
constexpr int DepthList = 1005;
constexpr int PortList = 1006;
constexpr int BaudList = 1007;
constexpr int ModeList = 1008;
constexpr int Progress = 1017;
}  // namespace Ctl
