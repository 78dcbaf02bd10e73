#pragma once
// The names players' saves are found under; a change here would leave every existing save behind.
constexpr const char* kSaveFolderName = "shark-ocean";  // desktop: the folder in the user's data folder
constexpr const char* kStorageKeyPrefix = "shark.";      // browser: the start of every local-storage key
