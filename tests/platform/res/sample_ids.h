// Ids of the sample script (read by tools/rc through #include).
#define IDD_SAMPLE 300
#define IDM_SAMPLE 301
#define IDA_SAMPLE 302
#define IDC_NAME 1001
#define IDS_TITLE 7
#define IDI_SAMPLE 30000
#define IDI_SAMPLE_BMP 101
