// Resource ids of the application: dialogs, controls, menu commands,
// strings and the icon. The cell bitmaps' ids are in mfc_field.h.
#pragma once

enum : int {
    IDD_ABOUTBOX = 100,
    IDS_ABOUTBOX = 101,
    IDD_VORNAK_DIALOG = 102,
    IDR_MAINFRAME = 128,
    IDR_MENU = 135,

    IDC_START = 1000,
    IDC_BOARD_PLACE = 1001,
    IDC_BOARD = 1002,
    IDC_STOP = 1003,
    IDC_PLAYER1 = 1004,
    IDC_PLAYER2 = 1005,
    IDC_PLAYER1_LABEL = 1006,
    IDC_PLAYER2_LABEL = 1007,
    IDC_STATUS = 1008,

    IDM_ABOUTBOX = 16,
    ID_OPERATION_BUILDTREE = 32772,
    ID_OPERATION_LOADGAME = 32773,
    ID_OPERATION_SAVEGAME = 32774,
    ID_GAME_NEW = 32775,
    ID_GAME_UNDO = 32776,
    ID_GAME_HINT = 32777,
    ID_GAME_LASTMOVE = 32778,
    ID_GAME_QUIT = 32779,
    ID_HELP_HOWTOPLAY = 32780,
};
