#pragma once
// The longest texts of an employee, in characters (a character outside the basic plane counts
// once): what the register's boxes take, and so what the CSV import accepts.

inline constexpr int kMaxEmployeeNumber = 10; // 社員番号 SCOT
inline constexpr int kMaxEmployeeName = 20;   // 氏名 SNA
inline constexpr int kMaxPosition = 20;       // 役職 YAKU
inline constexpr int kMaxEducation = 30;      // 学歴 GAKU
inline constexpr int kMaxMajor = 30;          // 専攻 SENKOU
inline constexpr int kMaxQualification = 30;  // 公的資格 KSIKAKU
inline constexpr int kMaxAssignment = 30;     // 職務配置 KEIKEN (職務経験 in the CSV files)
