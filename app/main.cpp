// The drivingschool program.
int main() { return 0; }
