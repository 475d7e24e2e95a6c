      PROGRAM HF
      CHARACTER*(*) H
      PARAMETER (H = 5HABCDE)
      PRINT *, H
      END
